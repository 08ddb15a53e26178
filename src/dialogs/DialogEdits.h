#pragma once

#include "dialogs/NumericField.h"

#include <QLineEdit>

#include <cstdint>
#include <string_view>

// The key field: read-only, shows the name of the key captured into it and holds its key index.
class KeyEdit : public QLineEdit {
public:
    explicit KeyEdit(QWidget* parent);

    // Key index 0 shows nothing.
    void SetKey(std::uint8_t keyIndex, std::string_view name);
    std::uint8_t Key() const { return key_; }

protected:
    // Nothing in the field is ever selected: it only shows the key.
    void focusInEvent(QFocusEvent* event) override;

private:
    std::uint8_t key_ = 0;
};

// A field of at most three digits that keeps its value within bounds on every change. Typed
// characters other than digits are dropped; Backspace, Delete and selecting over the text edit it.
class NumberEdit : public QLineEdit {
public:
    explicit NumberEdit(QWidget* parent);

    void SetBounds(FieldBounds bounds);
    // The number shown, or fallback when the text is not a number.
    int Value(int fallback) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void KeepWithinBounds(const QString& text);

    FieldBounds bounds_{0, 0};
};
