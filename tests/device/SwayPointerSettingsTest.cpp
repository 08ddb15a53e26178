/*
 * Tests SwayPointerSettings, which talks to sway over its IPC socket. SwayStandIn answers on a
 * Unix socket in a temporary folder, from a thread of its own. It runs only "input type:pointer"
 * commands for the acceleration profile and the speed, and lists a keyboard and one pointer that
 * report the values last set. RealSwayTest starts a headless sway where one is installed,
 * switching to the nobody user when run as root, and waits for its socket before each test.
 */
#include "TestApp.h"

#include "platform/SwayPointerSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstring>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Sway's IPC socket as far as pointer settings go: it keeps what "input type:pointer" commands set
// and lists it for a keyboard and one pointer, so values read back as a real device's would.
class SwayStandIn {
public:
    // The socket is bound and listening before the thread starts, so a client that connects right
    // after construction is queued rather than refused.
    explicit SwayStandIn(std::string path) : path_(std::move(path)), listener_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path is cut to fit sun_path, leaving room for the terminating zero byte.
        std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    // shutdown makes the blocked accept fail, which ends Serve's loop so that join can return.
    ~SwayStandIn()
    {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }

    std::vector<std::string> commands;
    std::string profile = "adaptive";
    double speed = 0.0;

private:
    void Serve()
    {
        // One message per connection: the reply is sent and the client is closed. The loop ends
        // when accept fails.
        for (int client; (client = ::accept(listener_, nullptr, nullptr)) >= 0; ::close(client)) {
            char header[14];
            // A 14-byte header, with the payload length at offset 6 and the message type at offset
            // 10, both copied in host byte order.
            if (::recv(client, header, sizeof(header), MSG_WAITALL) != sizeof(header))
                continue;
            std::uint32_t length = 0, type = 0;
            std::memcpy(&length, header + 6, 4);
            std::memcpy(&type, header + 10, 4);
            std::string payload(length, '\0');
            // A short header or a short payload drops the connection without any reply.
            if (length && ::recv(client, payload.data(), length, MSG_WAITALL) != static_cast<ssize_t>(length))
                continue;
            // A get-inputs message is answered with the device list; every other type is run as a
            // command.
            const std::string reply = SwayIpcMessage(type, type == kSwayGetInputs ? Inputs() : Run(payload));
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
    }

    // Every command is recorded, refused ones included, for the test to compare.
    std::string Run(const std::string& command)
    {
        commands.push_back(command);
        std::istringstream words(command);
        std::string input, identifier, name, value;
        words >> input >> identifier >> name >> value;
        // Only commands starting with "input type:pointer" are accepted. After that, accel_profile
        // with flat or adaptive, or pointer_accel with a number, changes the stored value;
        // anything else is refused.
        bool ok = input == "input" && identifier == "type:pointer";
        if (ok && name == "accel_profile" && (value == "flat" || value == "adaptive"))
            profile = value;
        else if (ok && name == "pointer_accel")
            speed = std::stod(value);
        else
            ok = false;
        return ok ? R"([{"success":true}])" : R"([{"success":false,"error":"unknown"}])";
    }

    // The pointer's accel_speed and accel_profile are whatever the last commands set, so reads
    // through the settings return those values.
    std::string Inputs() const
    {
        return R"([{"identifier":"1:1:kbd","type":"keyboard"},)"
               R"({"identifier":"2:2:mouse","type":"pointer","libinput":{"accel_speed":)"
               + std::to_string(speed) + R"(,"accel_profile":")" + profile + R"("}}])";
    }

    std::string path_;
    int listener_;
    std::thread thread_;
};

class SwayStandInTest : public ::testing::Test {
protected:
    QTemporaryDir folder_;
    std::string Socket() const { return folder_.filePath(QStringLiteral("sway.sock")).toStdString(); }
};

TEST_F(SwayStandInTest, WritesEveryPointerAndReadsTheProfilesValuesBack)
{
    SwayStandIn sway(Socket());
    SwayPointerSettings settings(Socket());
    for (const int speed : {1, 7, 10, 20}) {
        ASSERT_TRUE(settings.SetMouseSpeed(speed));
        EXPECT_EQ(settings.GetMouseSpeed(), speed);
    }
    for (const int acceleration : {0, 1}) {
        ASSERT_TRUE(settings.SetMouse({6, 10, acceleration}));
        EXPECT_EQ(settings.GetMouse()->acceleration, acceleration);
    }
    // Speeds 1, 7, 10 and 20 go out as -0.9, -0.3, 0 and 1, following (s - 10) / 10. Acceleration
    // 0 and 1 go out as flat and adaptive.
    EXPECT_EQ(sway.commands,
              (std::vector<std::string>{"input type:pointer pointer_accel -0.9",
                                        "input type:pointer pointer_accel -0.3", "input type:pointer pointer_accel 0",
                                        "input type:pointer pointer_accel 1", "input type:pointer accel_profile flat",
                                        "input type:pointer accel_profile adaptive"}));
}

TEST_F(SwayStandInTest, RefusedCommandsAndAMissingSocketFail)
{
    SwayStandIn sway(Socket());
    SwayPointerSettings settings(Socket());
    EXPECT_FALSE(settings.Command("input type:pointer scroll_method none"));
    // Nothing listens at this path, so reads give no value and writes fail.
    SwayPointerSettings nowhere(folder_.filePath(QStringLiteral("none.sock")).toStdString());
    EXPECT_FALSE(nowhere.GetMouseSpeed());
    EXPECT_FALSE(nowhere.SetMouseSpeed(12));
    // This backend takes none of double-click time, wheel lines or trails.
    for (PointerSetting setting : {PointerSetting::DoubleClickTime, PointerSetting::WheelLines, PointerSetting::Trails})
        EXPECT_FALSE(settings.Takes(setting));
    EXPECT_FALSE(settings.SetDoubleClickTime(500));
}

// Headless sway, started here (as nobody when the test runs as root: sway refuses root). It has
// no input device, so it can only accept the commands, and reject one out of range.
class RealSwayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        const QString program = QStandardPaths::findExecutable(QStringLiteral("sway"));
        if (program.isEmpty())
            GTEST_SKIP() << "sway is not installed";
        // The folder gets search permission for others, so a process running as nobody can reach
        // the runtime folder inside it.
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
        const QString runtime = folder_.filePath(QStringLiteral("run"));
        QDir().mkdir(runtime);
        // An empty file is created and given to sway as its config.
        QFile(folder_.filePath(QStringLiteral("sway.conf"))).open(QIODevice::WriteOnly);
        // env -i clears the environment, so sway gets only these variables: a headless backend
        // with one output, no libinput devices and the pixman renderer.
        QStringList command{QStringLiteral("env"),
                            QStringLiteral("-i"),
                            QStringLiteral("PATH=/usr/bin:/bin"),
                            QStringLiteral("HOME=") + runtime,
                            QStringLiteral("XDG_RUNTIME_DIR=") + runtime,
                            QStringLiteral("WLR_BACKENDS=headless"),
                            QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"),
                            QStringLiteral("WLR_RENDERER=pixman"),
                            QStringLiteral("WLR_HEADLESS_OUTPUTS=1"),
                            program,
                            QStringLiteral("-c"),
                            folder_.filePath(QStringLiteral("sway.conf"))};
        // When run as root, the runtime folder is handed to nobody, and the command runs through
        // setpriv as uid and gid 65534 with no supplementary groups.
        if (::geteuid() == 0) {
            ::chown(runtime.toLocal8Bit().constData(), kNobody, kNobody);
            command = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups")}
                      + command;
            command.prepend(QStringLiteral("setpriv"));
        }
        // The runtime folder is made private to its owner, as XDG_RUNTIME_DIR is expected to be.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        sway_.setProcessChannelMode(QProcess::MergedChannels);
        sway_.setStandardOutputFile(QProcess::nullDevice());
        // takeFirst splits off the program to start, setpriv or env, from its arguments.
        sway_.start(command.takeFirst(), command);
        ASSERT_TRUE(sway_.waitForStarted(5000));
        // Up to 100 tries at 100 ms. A socket counts only once a nop command sent over it
        // succeeds.
        for (int i = 0; i < 100 && socket_.empty(); ++i) {
            // QDir::System is needed for socket files to appear in the listing.
            const QStringList sockets = QDir(runtime).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
            if (!sockets.isEmpty()
                && SwayPointerSettings(QDir(runtime).filePath(sockets.front()).toStdString()).Command("nop"))
                socket_ = QDir(runtime).filePath(sockets.front()).toStdString();
            else
                QThread::msleep(100);
        }
        ASSERT_FALSE(socket_.empty()) << "sway did not start";
    }
    void TearDown() override
    {
        // sway is asked to exit over IPC, and killed if it is still running after five seconds.
        if (!socket_.empty())
            SwayPointerSettings(socket_).Command("exit");
        if (!sway_.waitForFinished(5000))
            sway_.kill();
        sway_.waitForFinished();
    }

    static constexpr uid_t kNobody = 65534;
    QTemporaryDir folder_;
    QProcess sway_;
    std::string socket_;
};

TEST_F(RealSwayTest, AcceptsThePointerCommands)
{
    SwayPointerSettings settings(socket_);
    // Headless sway accepts these commands even with no pointer, and refuses pointer_accel 5,
    // which is out of range.
    EXPECT_TRUE(settings.SetMouseSpeed(15));
    EXPECT_TRUE(settings.SetMouseSpeed(1));
    EXPECT_TRUE(settings.SetMouse({6, 10, 0}));
    EXPECT_TRUE(settings.SetMouse({6, 10, 1}));
    EXPECT_FALSE(settings.Command("input type:pointer pointer_accel 5"));
    EXPECT_FALSE(settings.GetMouseSpeed()) << "headless sway has no pointer to read back";
}

} // namespace
