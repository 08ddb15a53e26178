#pragma once

#include "platform/ForegroundWatch.h"

#include "ForegroundTestSupport.h"

#include <gtest/gtest.h>

#include <map>

// The tests every desktop that names the process in front passes (KWin, GNOME Shell), with two
// of the test's programs started on it. Desktop is ready or not once made, gives the programs
// (Programs()), brings an app id's window to the front (Activate) and has a kName.
template <typename Desktop>
class ProcessDesktopWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.IsReady()) << Desktop::kName << " did not start (scripts/install-deps installs it)";
        watch = CreateForegroundWatch();
        ASSERT_TRUE(watch->IsAvailable()) << watch->UnavailableReason().toStdString();
        QObject::connect(watch.get(), &ForegroundWatch::Changed, [this](const ForegroundProgram& p) { changes.push_back(p); });
        paths[QStringLiteral("alpha")] = desktop.Programs().Start(QStringLiteral("alpha"));
        paths[QStringLiteral("beta")] = desktop.Programs().Start(QStringLiteral("beta"));
        RunUntil([this] { return watch->RunningPrograms().size() >= 2; });
    }

    // Brings the app's window to the front and waits for the watch to report it.
    ForegroundProgram Bring(const QString& appId)
    {
        desktop.Activate(appId);
        RunUntil([&] { return !changes.empty() && changes.back().appId == appId; });
        return changes.empty() ? ForegroundProgram{} : changes.back();
    }

    QCoreApplication& app = ForegroundTestApp();
    Desktop desktop;
    std::unique_ptr<ForegroundWatch> watch;
    std::vector<ForegroundProgram> changes;
    std::map<QString, QString> paths;  // of the programs, by app id
};

TYPED_TEST_SUITE_P(ProcessDesktopWatchTest);

TYPED_TEST_P(ProcessDesktopWatchTest, ReportsEachProgramBroughtToTheFront)
{
    EXPECT_EQ(this->watch->DesktopName(), QString::fromLatin1(TypeParam::kName));
    for (const QString& appId : {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("alpha")}) {
        const ForegroundProgram program = this->Bring(appId);
        EXPECT_EQ(program.appId, appId);
        EXPECT_EQ(program.pid, this->desktop.Programs().Pid(appId));
        EXPECT_EQ(program.executablePath, this->paths[appId]);
        EXPECT_EQ(program.title, QStringLiteral("window of ") + appId);
        EXPECT_EQ(this->watch->Current(), program);
    }
}

TYPED_TEST_P(ProcessDesktopWatchTest, ListsTheProgramsThatHaveWindows)
{
    std::map<QString, QString> listed;
    for (const auto& program : this->watch->RunningPrograms())
        listed[program.appId] = program.executablePath;
    EXPECT_EQ(listed, this->paths);
}

REGISTER_TYPED_TEST_SUITE_P(ProcessDesktopWatchTest, ReportsEachProgramBroughtToTheFront, ListsTheProgramsThatHaveWindows);
