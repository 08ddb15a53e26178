#pragma once

#include "ModalAnswers.h"
#include "ProgramFixture.h"

#include "dialogs/AssignmentDialog.h"
#include "i18n/LangText.h"
#include "mainwindow/MainWindow.h"
#include "profiles/FunctionTemplates.h"

#include <cstring>
#include <functional>

// The running program with its assignment dialog, opened on a record with the steps a test takes
// inside it.

// Native keys (XKB keycode, keysym) and their key indices.
struct NativeKey {
    unsigned keycode;
    unsigned keysym;
    const char* text;
    std::uint8_t keyIndex;
};
constexpr NativeKey kKeyA{38, 'a', "a", 1}, kKeyK{45, 'k', "k", 11}, kKeyF4{70, 0xFFC1, "", 72},
    kKeyF13{191, 0xFFCA, "", 0};
constexpr std::uint8_t kCtrl = 127, kShift = 129;

inline QString Text(TextId id)
{
    const std::string_view text = LangText(id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline ButtonRecord Template(std::size_t row)
{
    ButtonRecord record;
    std::memset(&record, 0, sizeof record);
    record.Action = kFunctionTemplates[row].Action;
    return record;
}

inline bool SameBytes(const ButtonRecord& a, const ButtonRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline void Type(QWidget& field, const NativeKey& key)
{
    TypeNativeKey(&field, key.keycode, key.keysym, QString::fromLatin1(key.text));
}

// Digits typed into a field by a key without native values, as a test machine's keyboard.
inline void TypeDigits(QWidget& field, const QString& digits)
{
    field.setFocus();
    for (const QChar digit : digits)
        TypeNativeKey(&field, 0, 0, digit);
}

class AssignmentDialogTest : public ProgramFixture {
protected:
    void SetUp() override { form_ = StartRunning().Window(); }

    AssignmentDialog& Dialog() { return form_->Assignment(); }

    // Opens the dialog of kind on record and runs whileShown inside it; whatever whileShown
    // leaves open is cancelled.
    DialogAnswer Open(DialogKind kind, ButtonRecord& record,
                      const std::function<void(AssignmentDialog&, Skin&)>& whileShown)
    {
        shown_ = false;
        WhenModalShown([&] {
            shown_ = true;
            whileShown(Dialog(), *Dialog().CurrentSkin());
            if (Dialog().isVisible())
                Dialog().reject();
        });
        return Dialog().ShowAssignmentDialog(InfoOf(kind).SkinFile, kind, record);
    }

    MainWindow* form_ = nullptr;
    bool shown_ = false;
};
