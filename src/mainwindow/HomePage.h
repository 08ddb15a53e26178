#pragma once

#include "mainwindow/DesktopEntries.h"
#include "mainwindow/Page.h"
#include "platform/ForegroundWatch.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class PageHost;
class QLabel;
class QWidget;

// The home page: the program tied to the current profile (its launcher name and icon where the
// desktop has an entry for it, else its file name) and the ways to tie one: from the programs
// with windows, from a file, or none. Tying saves the profile's file at once.
class HomePage : public QObject, public Page {
public:
    // Which program the user picked, or none.
    using RunningChooser = std::function<std::optional<ForegroundProgram>(const std::vector<ForegroundProgram>&)>;
    using FileChooser = std::function<QString(QWidget* parent)>;

    HomePage(PageHost& host, std::filesystem::path userData);

    void Prepare(Skin& skin) override;
    void Refresh() override;
    void ApplyCaptions(Skin& skin) override;
    bool Click(Skin& skin, SkinControl& control) override;

    // The watch that lists the running programs; its unavailability greys the controls.
    void SetWatch(ForegroundWatch* watch);
    // Tests answer the choices themselves.
    void SetRunningChooser(RunningChooser chooser) { chooseRunning_ = std::move(chooser); }
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // Ties the program at path to the current profile (empty: unties), tells the user when the
    // path is too long or the file could not be saved.
    void TieToCurrentProfile(const QString& path);
    // What the page shows of the tied program: the launcher's name, else the file name.
    QString ShownName();
    const QLabel* IconLabel() const { return icon_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<ForegroundProgram> ChooseRunningWithMenu(const std::vector<ForegroundProgram>& programs);
    void ShowTiedProgram(Skin& skin);
    void ShowAvailability(Skin& skin);
    QString UnavailableReason() const;
    const std::optional<DesktopEntry>& EntryOfTiedProgram();

    PageHost& host_;
    std::filesystem::path userData_;
    QPointer<ForegroundWatch> watch_;
    Skin* skin_ = nullptr;
    QLabel* icon_ = nullptr;
    RunningChooser chooseRunning_;
    FileChooser chooseFile_;
    QString entryPath_;
    bool entryRead_ = false;
    std::optional<DesktopEntry> entry_;
};

// The path to tie for a program in front: its Windows executable under Wine or Proton, else its
// executable, else (wlroots) its app id.
QString TiePathOf(const ForegroundProgram& program);
