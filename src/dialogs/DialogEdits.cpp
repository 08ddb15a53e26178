/*
 * Two line edits for the dialogs, both centred and hidden until a form places them. KeyEdit only
 * displays the name of a key index given from outside. NumberEdit drops typed non-digits and
 * passes its text through BoundedFieldText on every textChanged, so typed and pasted text both end
 * up within the bounds set last.
 */
#include "dialogs/DialogEdits.h"

#include <QKeyEvent>

namespace {

void SetUpEdit(QLineEdit& edit)
{
    edit.setAlignment(Qt::AlignCenter);
    edit.hide();
}

} // namespace

KeyEdit::KeyEdit(QWidget* parent) : QLineEdit(parent)
{
    SetUpEdit(*this);
    setReadOnly(true);
}

void KeyEdit::SetKey(std::uint8_t keyIndex, std::string_view name)
{
    key_ = keyIndex;
    // Index 0 means no key, so the field is emptied whatever name was passed.
    setText(keyIndex == 0 ? QString() : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void KeyEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    deselect();
}

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent)
{
    SetUpEdit(*this);
    setMaxLength(kNumericFieldLength);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { KeepWithinBounds(text); });
}

void NumberEdit::SetBounds(FieldBounds bounds)
{
    bounds_ = bounds;
    KeepWithinBounds(text());
}

int NumberEdit::Value(int fallback) const
{
    return FieldValue(text().toStdString(), fallback);
}

void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool digit = typed.size() == 1 && typed.front() >= u'0' && typed.front() <= u'9';
    // Only a single printable character that is not a digit is swallowed. Backspace, Delete,
    // arrows and shortcuts carry no printable text, so they reach the base class.
    const bool dropped = typed.size() == 1 && typed.front().isPrint() && !digit;
    if (dropped) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::KeepWithinBounds(const QString& text)
{
    const QString bounded = QString::fromStdString(BoundedFieldText(text.toStdString(), bounds_));
    // The text is set only when it changed. setText emits textChanged again, so this runs once
    // more on the bounded text.
    if (bounded != text)
        setText(bounded);
}
