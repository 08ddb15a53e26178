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
        ASSERT_TRUE(desktop_.IsReady()) << Desktop::kName << " did not start (scripts/install-deps installs it)";
        watch_ = CreateForegroundWatch();
        ASSERT_TRUE(watch_->IsAvailable()) << watch_->UnavailableReason().toStdString();
        QObject::connect(watch_.get(), &ForegroundWatch::Changed,
                         [this](const ForegroundProgram& p) { changes_.push_back(p); });
        paths_[QStringLiteral("alpha")] = desktop_.Programs().Start(QStringLiteral("alpha"));
        paths_[QStringLiteral("beta")] = desktop_.Programs().Start(QStringLiteral("beta"));
        RunUntil([this] { return watch_->RunningPrograms().size() >= 2; });
    }

    // Brings the app's window to the front and waits for the watch to report it.
    ForegroundProgram Bring(const QString& appId)
    {
        desktop_.Activate(appId);
        RunUntil([&] { return !changes_.empty() && changes_.back().appId == appId; });
        return changes_.empty() ? ForegroundProgram{} : changes_.back();
    }

    QCoreApplication& app_ = ForegroundTestApp();
    Desktop desktop_;
    std::unique_ptr<ForegroundWatch> watch_;
    std::vector<ForegroundProgram> changes_;
    std::map<QString, QString> paths_; // of the programs, by app id
};

TYPED_TEST_SUITE_P(ProcessDesktopWatchTest);

TYPED_TEST_P(ProcessDesktopWatchTest, ReportsEachProgramBroughtToTheFront)
{
    EXPECT_EQ(this->watch_->DesktopName(), QString::fromLatin1(TypeParam::kName));
    for (const QString& appId : {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("alpha")}) {
        const ForegroundProgram program = this->Bring(appId);
        EXPECT_EQ(program.appId, appId);
        EXPECT_EQ(program.pid, this->desktop_.Programs().Pid(appId));
        EXPECT_EQ(program.executablePath, this->paths_[appId]);
        EXPECT_EQ(program.title, QStringLiteral("window of ") + appId);
        EXPECT_EQ(this->watch_->Current(), program);
    }
}

TYPED_TEST_P(ProcessDesktopWatchTest, ListsTheProgramsThatHaveWindows)
{
    std::map<QString, QString> listed;
    for (const auto& program : this->watch_->RunningPrograms())
        listed[program.appId] = program.executablePath;
    EXPECT_EQ(listed, this->paths_);
}

REGISTER_TYPED_TEST_SUITE_P(ProcessDesktopWatchTest, ReportsEachProgramBroughtToTheFront,
                            ListsTheProgramsThatHaveWindows);
