/*
 * Builds the Qt widgets of the macro manager. The list mirrors the store's macro labels through
 * observer calls, and a one-column tree shows key-sequence rows with drawn press and release
 * icons. A line edit hands Enter or Esc to a handler. The icons are painted once, on first use, at
 * two pixel densities, and both lists share the black palette from SetWhiteOnBlack.
 */
#include "dialogs/MacroManagerWidgets.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

constexpr int kMacroEntryHeight = 16;
constexpr int kStateIconSize = 16;
// Rows of the key-sequence view: the state picture and a little air.
constexpr int kSequenceRowHeight = 18;

QString ToQString(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// A key cap or a mouse, with an arrow down for a press and up for a release.
void PaintStateIcon(QPainter& painter, RowImage image)
{
    // Drawing uses a 16 by 16 logical square. Mouse rows get a rounded body split by a button
    // line, and key rows get a square cap.
    const bool mouse = image == RowImage::MousePress || image == RowImage::MouseRelease;
    const bool press = image == RowImage::KeyPress || image == RowImage::MousePress;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xB8, 0xC4, 0xD0), 1.2));
    if (mouse) {
        painter.drawRoundedRect(QRectF(1.5, 1.5, 8, 13), 4, 4);
        painter.drawLine(QPointF(5.5, 1.5), QPointF(5.5, 6));
    } else {
        painter.drawRoundedRect(QRectF(1.5, 3.5, 9, 9), 2, 2);
    }
    // Presses and releases get different arrow colours. A press has its head at the bottom,
    // pointing down, and a release has its head at the top.
    const QColor arrow = press ? QColor(0x4C, 0xD9, 0x64) : QColor(0xFF, 0x9F, 0x0A);
    QPainterPath head;
    if (press) {
        head.moveTo(10, 9);
        head.lineTo(16, 9);
        head.lineTo(13, 14);
    } else {
        head.moveTo(10, 7);
        head.lineTo(16, 7);
        head.lineTo(13, 2);
    }
    head.closeSubpath();
    painter.fillPath(head, arrow);
    painter.setPen(QPen(arrow, 2));
    painter.drawLine(QPointF(13, press ? 2 : 14), QPointF(13, press ? 9 : 7));
}

// Drawn for ordinary screens and for screens at 200 %.
QIcon StateIcon(RowImage image)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        // Each icon gets a 16-pixel and a 32-pixel pixmap with device pixel ratios 1 and 2, so the
        // same logical painting fills both and Qt picks the one that suits the screen.
        QPixmap pixmap(kStateIconSize * scale, kStateIconSize * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        PaintStateIcon(painter, image);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

const QIcon& IconOf(RowImage image)
{
    // Built once, on the first call. The array is indexed by RowImage's numeric value, so its
    // order must follow the enum's. The third slot is an empty icon and draws nothing.
    static const std::array<QIcon, 5> kIcons = {StateIcon(RowImage::KeyPress), StateIcon(RowImage::KeyRelease), QIcon(),
                                                StateIcon(RowImage::MousePress), StateIcon(RowImage::MouseRelease)};
    return kIcons[static_cast<std::size_t>(image)];
}

} // namespace

void SetWhiteOnBlack(QWidget& widget)
{
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::black);
        palette.setColor(group, QPalette::Window, Qt::black);
        // Disabled text is grey, so a disabled list looks dimmed.
        palette.setColor(group, QPalette::Text, group == QPalette::Disabled ? QColor(0x80, 0x80, 0x80) : Qt::white);
    }
    widget.setPalette(palette);
}

MacroListWidget::MacroListWidget(QWidget* parent) : QListWidget(parent)
{
    SetWhiteOnBlack(*this);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void MacroListWidget::MacroListReset(const std::vector<std::u16string>& labels)
{
    clear();
    for (const std::u16string& label : labels) {
        // Entries are made by MacroAppended, so reset and appended entries get the same height.
        // The text is then set on the entry just added.
        MacroAppended();
        item(count() - 1)->setText(ToQString(label));
    }
}

void MacroListWidget::MacroAppended()
{
    // Giving the list as parent appends the item, and width 0 leaves the width to the view. The
    // label arrives later through MacroLabelChanged.
    auto* entry = new QListWidgetItem(this);
    entry->setSizeHint(QSize(0, kMacroEntryHeight));
}

void MacroListWidget::MacroLabelChanged(int index, const std::u16string& label)
{
    // An index outside the list gives a null item and is ignored.
    if (QListWidgetItem* entry = item(index))
        entry->setText(ToQString(label));
}

void MacroListWidget::MacroRemoved(int index)
{
    // takeItem hands the item over, so it must be deleted here. Outside the list it returns null,
    // and deleting null does nothing.
    delete takeItem(index);
}

QRect MacroListWidget::EntryRect(int index) const
{
    // visualItemRect is in viewport coordinates, so its corner is mapped into the parent. This
    // means the list needs a parent widget.
    const QRect inside = visualItemRect(item(index));
    return QRect(viewport()->mapTo(parentWidget(), inside.topLeft()), inside.size());
}

KeySequenceView::KeySequenceView(QWidget* parent) : QTreeWidget(parent)
{
    SetWhiteOnBlack(*this);
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIconSize(QSize(kStateIconSize, kStateIconSize));
}

void KeySequenceView::ShowRows(const KeySequence& sequence)
{
    // Signals are blocked so that clearing and reselecting send no selection changes back to the
    // form. Painting is held off until all rows are in.
    const QSignalBlocker blocker(this);
    setUpdatesEnabled(false);
    clear();
    QList<QTreeWidgetItem*> rows;
    for (const SequenceRow& row : sequence.Rows()) {
        auto* item = new QTreeWidgetItem(
            QStringList(QString::fromUtf8(row.Caption.data(), static_cast<qsizetype>(row.Caption.size()))));
        item->setIcon(0, IconOf(row.StateImage));
        item->setSizeHint(0, QSize(0, kSequenceRowHeight));
        rows.push_back(item);
    }
    addTopLevelItems(rows);
    // Only a valid selected row of the sequence becomes current; otherwise nothing is selected.
    if (sequence.IsRow(sequence.Selected()))
        setCurrentItem(topLevelItem(sequence.Selected()));
    setUpdatesEnabled(true);
}

int KeySequenceView::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Returns -1 when no row is selected.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

void KeySequenceView::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the row under the pointer is already selected when onPress_
    // runs.
    QTreeWidget::mousePressEvent(event);
    if (onPress_)
        onPress_(event->button(), event->globalPosition().toPoint());
}

MacroNameEdit::MacroNameEdit(QWidget* parent) : QLineEdit(parent)
{
    // QLineEdit counts UTF-16 units, the same units the rules use to truncate names for lookup.
    setMaxLength(static_cast<int>(kMaxMacroNameUnits));
    hide();
}

void MacroNameEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter and Esc are taken only when a handler is set, and cancelled is true for Esc. Accepting
    // the event keeps it from reaching the dialog.
    if ((enter || event->key() == Qt::Key_Escape) && onEnd_) {
        event->accept();
        onEnd_(text(), !enter);
        return;
    }
    QLineEdit::keyPressEvent(event);
}
