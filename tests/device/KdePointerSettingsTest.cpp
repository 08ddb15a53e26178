#include "TestApp.h"
#include "support/PrivateBus.h"

#include "platform/KdePointerSettings.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <fstream>
#include <sstream>

// KWin's input-device interfaces as far as pointer settings go; choosing a profile clears the
// other, as KWin does.
class StandInDeviceManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDeviceManager")
    Q_PROPERTY(QStringList devicesSysNames READ DevicesSysNames)
public:
    QStringList names;
    QStringList DevicesSysNames() const { return names; }
};

class StandInDevice : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDevice")
    Q_PROPERTY(bool pointer MEMBER isPointer)
    Q_PROPERTY(bool touchpad MEMBER isTouchpad)
    Q_PROPERTY(double pointerAcceleration MEMBER acceleration)
    Q_PROPERTY(bool pointerAccelerationProfileFlat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool pointerAccelerationProfileAdaptive READ Adaptive WRITE SetAdaptive)
public:
    StandInDevice(bool pointer, bool touchpad) : isPointer(pointer), isTouchpad(touchpad) {}
    bool Flat() const { return isFlat; }
    void SetFlat(bool on) { isFlat = on; }
    // Adaptive is derived from isFlat, so the two profile properties never read true together:
    // setting either one true makes the other read false, and setting either one false makes the
    // other read true.
    bool Adaptive() const { return !isFlat; }
    void SetAdaptive(bool on) { isFlat = !on; }

    bool isPointer, isTouchpad;
    double acceleration = 0.0;
    // A new device starts on the adaptive profile with acceleration 0.0.
    bool isFlat = false;
};

// Plasma's applications, listening for the change notice.
class NoticeListener : public QObject {
    Q_OBJECT
public:
    std::vector<std::pair<int, int>> notices;
public slots:
    void NotifyChange(int type, int argument) { notices.emplace_back(type, argument); }
};

namespace {

// KWin on the test's bus, answering from a thread of its own as the real one answers from its
// process: a mouse, a touchpad, a keyboard and a second mouse.
class KWinStandIn : public QThread {
public:
    // Blocks until run() has exported every object and taken the org.kde.KWin name, so a test can
    // query or inspect the devices as soon as the constructor returns.
    explicit KWinStandIn(QString address) : address_(std::move(address))
    {
        start();
        ready_.acquire();
    }
    // quit() ends the loop that run() entered with exec(); wait() then lets run() destroy the
    // devices and close its connection before this object goes away.
    ~KWinStandIn() override
    {
        quit();
        wait();
    }

    // at() throws for a name run() did not create; the map is only complete once the constructor
    // has returned.
    StandInDevice* Device(const QString& name) { return devices_.at(name).get(); }

protected:
    void run() override
    {
        // The connection and the exported objects are created on this thread, so their calls are
        // handled by the event loop that exec() runs below.
        QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("kwin"));
        StandInDeviceManager manager;
        manager.names = {QStringLiteral("event3"), QStringLiteral("event4"), QStringLiteral("event5"),
                         QStringLiteral("event6")};
        // One {pointer, touchpad} pair per name: event3 and event6 are plain pointers, event4 is a
        // pointer that is also a touchpad, and event5 is neither.
        const bool kinds[][2] = {{true, false}, {true, true}, {false, false}, {true, false}};
        bus.registerObject(QStringLiteral("/org/kde/KWin/InputDevice"), &manager, QDBusConnection::ExportAllProperties);
        for (int i = 0; i < manager.names.size(); ++i) {
            auto& device = devices_[manager.names[i]] = std::make_unique<StandInDevice>(kinds[i][0], kinds[i][1]);
            bus.registerObject(QStringLiteral("/org/kde/KWin/InputDevice/") + manager.names[i], device.get(),
                               QDBusConnection::ExportAllProperties);
        }
        // The service name is taken only after every object path is registered, so a client that
        // sees the name also finds all the devices.
        bus.registerService(QStringLiteral("org.kde.KWin"));
        ready_.release();
        exec();
        // The devices are destroyed on the thread that exported them, before the named connection
        // is closed.
        devices_.clear();
        QDBusConnection::disconnectFromBus(QStringLiteral("kwin"));
    }

private:
    QString address_;
    QSemaphore ready_;
    std::map<QString, std::unique_ptr<StandInDevice>> devices_;
};

// Reads the whole file into a string; a file that cannot be opened gives an empty string.
std::string ReadText(const QString& path)
{
    std::ifstream in(path.toStdString());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class KdePointerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object must exist before QDBusConnection is used. The address check
        // stops the test if the private bus did not start.
        TestApp();
        ASSERT_FALSE(bus_.Address().isEmpty());
    }
    // Closes the "program" connection that every Settings() call reuses by name, so the next test
    // connects afresh to its own private bus.
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("program")); }

    // Each call opens, or reuses by name, the "program" connection on the private bus, and points
    // the settings at the temporary config folder.
    KdePointerSettings Settings()
    {
        return KdePointerSettings(QDBusConnection::connectToBus(bus_.Address(), QStringLiteral("program")),
                                  config_.path().toStdString());
    }
    QString Globals() const { return config_.filePath(QStringLiteral("kdeglobals")); }

    PrivateBus bus_;
    QTemporaryDir config_;
};

TEST_F(KdePointerSettingsTest, SetsEveryMouseButNotTheTouchpadAndReadsBack)
{
    KWinStandIn kwin(bus_.Address());
    KdePointerSettings settings = Settings();
    // Only event3 and event6 count as mice: event4 is a pointer but also a touchpad, and event5 is
    // not a pointer.
    EXPECT_EQ(settings.Mice(), (QStringList{QStringLiteral("/org/kde/KWin/InputDevice/event3"),
                                            QStringLiteral("/org/kde/KWin/InputDevice/event6")}));
    // Each speed is read back right after it is set, and every value differs from the one before
    // it, so a stale read would show.
    for (const int speed : {1, 15, 10}) {
        ASSERT_TRUE(settings.SetMouseSpeed(speed));
        EXPECT_EQ(settings.GetMouseSpeed(), speed);
    }
    ASSERT_TRUE(settings.SetMouseSpeed(15));
    // Speed 15 maps to a libinput acceleration of (15 - 10) / 10 = 0.5, which is written to both
    // mice; the touchpad keeps its starting 0.0.
    EXPECT_DOUBLE_EQ(kwin.Device(QStringLiteral("event3"))->acceleration, 0.5);
    EXPECT_DOUBLE_EQ(kwin.Device(QStringLiteral("event6"))->acceleration, 0.5);
    EXPECT_DOUBLE_EQ(kwin.Device(QStringLiteral("event4"))->acceleration, 0.0);

    // The third field is the acceleration: 0 puts the mice on the flat profile and 1 puts them
    // back on adaptive.
    ASSERT_TRUE(settings.SetMouse({6, 10, 0}));
    EXPECT_TRUE(kwin.Device(QStringLiteral("event6"))->isFlat);
    EXPECT_EQ(settings.GetMouse()->acceleration, 0);
    ASSERT_TRUE(settings.SetMouse({6, 10, 1}));
    EXPECT_FALSE(kwin.Device(QStringLiteral("event3"))->isFlat);
    EXPECT_EQ(settings.GetMouse()->acceleration, 1);
    EXPECT_FALSE(kwin.Device(QStringLiteral("event4"))->isFlat);
    // Trails is not a setting this backend takes.
    EXPECT_TRUE(settings.Takes(PointerSetting::Speed));
    EXPECT_FALSE(settings.Takes(PointerSetting::Trails));
}

TEST_F(KdePointerSettingsTest, WithoutKWinsDevicesSpeedAndAccelerationAreNotAvailable)
{
    KdePointerSettings settings = Settings();
    EXPECT_TRUE(settings.Mice().isEmpty());
    EXPECT_FALSE(settings.Takes(PointerSetting::Speed));
    EXPECT_FALSE(settings.Takes(PointerSetting::Acceleration));
    EXPECT_FALSE(settings.GetMouse());
    // Reads give no value and writes fail. Wheel lines and double-click time stay available,
    // because they need only the kdeglobals file.
    EXPECT_FALSE(settings.GetMouseSpeed());
    EXPECT_FALSE(settings.SetMouseSpeed(12));
    EXPECT_FALSE(settings.SetMouse({6, 10, 1}));
    EXPECT_TRUE(settings.Takes(PointerSetting::WheelLines));
    EXPECT_TRUE(settings.Takes(PointerSetting::DoubleClickTime));
}

// Written into kdeglobals' [KDE] group beside what is there, announced to Plasma's applications.
TEST_F(KdePointerSettingsTest, WheelLinesAndDoubleClickGoToKdeglobalsWithANotice)
{
    // The file starts with another group and an existing [KDE] key, so the test can see that both
    // stay intact when the new keys are appended.
    std::ofstream(Globals().toStdString()) << "[General]\nColorScheme=Breeze\n\n[KDE]\nSingleClick=false\n";
    NoticeListener listener;
    // A separate connection listens for notifyChange at /KGlobalSettings from any sender.
    QDBusConnection::connectToBus(bus_.Address(), QStringLiteral("listener"))
        .connect(QString(), QStringLiteral("/KGlobalSettings"), QStringLiteral("org.kde.KGlobalSettings"),
                 QStringLiteral("notifyChange"), &listener, SLOT(NotifyChange(int, int)));
    KdePointerSettings settings = Settings();
    // kdeglobals has neither key yet, so both reads fall back to these values.
    EXPECT_EQ(settings.GetWheelScrollLines(), 3) << "Plasma's default";
    EXPECT_EQ(settings.GetDoubleClickTime(), 400) << "Plasma's default";
    ASSERT_TRUE(settings.SetWheelScrollLines(7));
    ASSERT_TRUE(settings.SetDoubleClickTime(620));
    // New keys go to the end of the [KDE] group in the order they were set, and every other line
    // is kept as it was.
    EXPECT_EQ(
        ReadText(Globals()),
        "[General]\nColorScheme=Breeze\n\n[KDE]\nSingleClick=false\nWheelScrollLines=7\nDoubleClickInterval=620\n");
    EXPECT_EQ(settings.GetWheelScrollLines(), 7);
    EXPECT_EQ(settings.GetDoubleClickTime(), 620);

    // kWheelPageScroll is refused, and the stored value stays at 7.
    EXPECT_FALSE(settings.SetWheelScrollLines(kWheelPageScroll)) << "Plasma scrolls lines only";
    EXPECT_EQ(settings.GetWheelScrollLines(), 7);

    // The notices arrive asynchronously, so events are processed until both have come or five
    // seconds have passed.
    QElapsedTimer waited;
    waited.start();
    while (listener.notices.size() < 2 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // One notice per successful write, each with the same type and argument; the refused write
    // sent none.
    EXPECT_EQ(listener.notices, (std::vector<std::pair<int, int>>{{3, 0}, {3, 0}}));
    QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
}

// The real KWin, headless: without a libinput backend it has no input devices, and the page is
// told so.
TEST_F(KdePointerSettingsTest, RealHeadlessKWinHasNoDeviceAndSaysSo)
{
    // The test is skipped where kwin_wayland is not on the path.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
    if (program.isEmpty())
        GTEST_SKIP() << "kwin_wayland is not installed";
    QTemporaryDir runtime;
    // A copy drops the file capability that a container may refuse.
    const QString copy = runtime.filePath(QStringLiteral("kwin_wayland"));
    ASSERT_TRUE(QFile::copy(program, copy));
    QProcess kwin;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // KWin is pointed at the private bus, its runtime and home folders are the temporary folder,
    // and the display variables are removed from the inherited environment.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.Address());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("HOME"), runtime.path());
    environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("Q"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    kwin.setProcessEnvironment(environment);
    // Standard output and standard error are merged and discarded.
    kwin.setProcessChannelMode(QProcess::MergedChannels);
    kwin.setStandardOutputFile(QProcess::nullDevice());
    // A virtual 640x480 output, with the lock screen, global shortcuts and activities turned off.
    kwin.start(copy,
               {QStringLiteral("--virtual"), QStringLiteral("--no-lockscreen"), QStringLiteral("--no-global-shortcuts"),
                QStringLiteral("--no-kactivities"), QStringLiteral("--socket"), QStringLiteral("quilbra-test-kwin"),
                QStringLiteral("--width"), QStringLiteral("640"), QStringLiteral("--height"), QStringLiteral("480")});
    ASSERT_TRUE(kwin.waitForStarted(5000));
    QDBusConnection watcher = QDBusConnection::connectToBus(bus_.Address(), QStringLiteral("watcher"));
    // Polls up to 200 times at 50 ms, about ten seconds in all, for KWin to take its name on the
    // bus.
    for (int i = 0; i < 200 && !watcher.interface()->isServiceRegistered(QStringLiteral("org.kde.KWin")); ++i)
        QThread::msleep(50);
    const bool started = watcher.interface()->isServiceRegistered(QStringLiteral("org.kde.KWin"));
    QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
    // The checks run only once KWin is up. The process is stopped either way before the final
    // assertion, so a failed start does not leave it running.
    if (started) {
        KdePointerSettings settings = Settings();
        EXPECT_TRUE(settings.Mice().isEmpty());
        EXPECT_FALSE(settings.Takes(PointerSetting::Speed));
        EXPECT_FALSE(settings.SetMouseSpeed(14));
        EXPECT_FALSE(settings.GetMouse());
    }
    // terminate() asks KWin to quit; kill() follows if it has not ended within five seconds.
    kwin.terminate();
    if (!kwin.waitForFinished(5000))
        kwin.kill();
    ASSERT_TRUE(started) << "KWin did not take its name on the bus";
}

} // namespace

#include "KdePointerSettingsTest.moc"
