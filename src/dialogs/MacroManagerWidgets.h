#pragma once

#include "dialogs/KeySequence.h"
#include "dialogs/MacroStore.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

// The form controls of the macro manager, laid over its skin.

// The macro list: entry i shows the label of macro i; the store tells it of every change.
class MacroListWidget : public QListWidget, public MacroListObserver {
public:
    explicit MacroListWidget(QWidget* parent);

    void MacroListReset(const std::vector<std::u16string>& labels) override;
    void MacroAppended() override;
    void MacroLabelChanged(int index, const std::u16string& label) override;
    void MacroRemoved(int index) override;

    // The rectangle of entry index in the coordinates of the list's parent.
    QRect EntryRect(int index) const;
};

// The key-sequence view: one row per event, with the picture of a key or mouse-button press or
// release.
class KeySequenceView : public QTreeWidget {
public:
    // A mouse button went down on the view (after the row under it was selected).
    using PressHandler = std::function<void(Qt::MouseButton button, QPoint globalPos)>;

    explicit KeySequenceView(QWidget* parent);

    void OnPress(PressHandler handler) { onPress_ = std::move(handler); }
    void ShowRows(const KeySequence& sequence);
    int SelectedRow() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    PressHandler onPress_;
};

// The field a new macro is named in: Enter ends the naming with the text, Esc without it; every
// other key is typed as usual.
class MacroNameEdit : public QLineEdit {
public:
    using EndHandler = std::function<void(const QString& text, bool cancelled)>;

    explicit MacroNameEdit(QWidget* parent);
    void OnEnd(EndHandler handler) { onEnd_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    EndHandler onEnd_;
};

// White text on black, as the manager's lists are drawn.
void SetWhiteOnBlack(QWidget& widget);
