#pragma once

#include "app/Program.h"
#include "device/VirtualReceiver.h"
#include "dialogs/FileProblemText.h"
#include "i18n/LangText.h"
#include "support/EventWait.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// quilbra-mouse started in this process on the offscreen platform (no tray), with its own user
// folder, runtime folder and a copy of the default program data that a test may change.
// What the window tells the user of problem, in the current language.
inline QString FileProblemMessage(const FileProblem& problem)
{
    return QString::fromStdString(FileProblemText(problem, [](TextId id) { return LangText(id); }));
}

class ProgramFixture : public ::testing::Test {
public:
    // Lets queued events (socket requests, timers, acknowledgements) run for a while.
    static void ProcessEvents(int milliseconds = 50);
    // Lets the work that start-up leaves to the message loop run: the window hears of the receiver
    // after the pause on its arrival, and the foreground watch starts after the first paint.
    static bool AwaitStartupWork(const Program& program);
    // A click on a control of a skin: pointer over it, button down, button up.
    static void Click(Skin& skin, std::string_view control);

protected:
    ProgramFixture();

    std::filesystem::path UserFolder() const { return user_.path().toStdString(); }
    std::filesystem::path ProgramData() const { return data_.path().toStdString(); }
    QString RuntimeFolder() const { return runtime_.path(); }

    // Starts a program with these words after our own options; the virtual receiver is plugged.
    std::unique_ptr<Program> Start(std::vector<std::string> words = {}, bool virtualReceiver = true);
    // Start() and the check that it goes on to the message loop, and its start-up work done.
    Program& StartRunning(std::vector<std::string> words = {});

    std::vector<QString> errors_;
    QString busAddress_; // the bus the program offers itself on; empty = none of its own
    // The desktop's pointer settings the next program starts with; a desktop with none if empty.
    std::unique_ptr<PointerSettings> pointerSettings_;
    std::unique_ptr<ForegroundWatch> foregroundWatch_; // given to the next program started; null = the desktop's
    std::unique_ptr<Program> program_;

private:
    QTemporaryDir user_;
    QTemporaryDir runtime_;
    QTemporaryDir data_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);
