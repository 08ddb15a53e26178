/*
 * Tests BatteryNotices against a fake desktop notification server exported on a private D-Bus. The
 * fake server runs on one named connection, and the code under test gets a second named connection
 * to the same bus. Each test feeds battery readings one at a time and lets events run after each,
 * so calls and replies can pass between the two. The assertions read what the fake server
 * recorded: each notice sent, with the id it replaced and its urgency hint, and each id it was
 * asked to close.
 */
#include "ProgramFixture.h"

#include "app/BatteryNotices.h"
#include "i18n/LangText.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QVariantMap>

namespace {

// A notification server standing in for the desktop's: keeps every notice it is sent.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice {
        uint replacesId;
        QString icon;
        QString summary;
        QString body;
        int urgency;
        uint id;
    };
    std::vector<Notice> notices;
    std::vector<uint> closed;

public slots:
    uint Notify(const QString&, uint replacesId, const QString& icon, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap& hints, int)
    {
        // New notices are numbered from 41 upward, and a notice sent with a nonzero replacesId
        // keeps that id. A test can therefore tell a replacement from a fresh notice by comparing
        // replacesId with an earlier notice's id.
        const uint id = replacesId != 0 ? replacesId : ++lastId_;
        // Urgency is read from the "urgency" hint; if the hint is absent, toInt on the empty
        // QVariant records 0.
        notices.push_back({replacesId, icon, summary, body, hints.value(QStringLiteral("urgency")).toInt(), id});
        return id;
    }
    void CloseNotification(uint id) { closed.push_back(id); }

private:
    uint lastId_ = 40;
};

class BatteryNoticesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus_.Address().isEmpty()) << "dbus-daemon did not start";
        server_ =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus_.Address(), QStringLiteral("server")));
        ASSERT_TRUE(server_->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications_,
                                            QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(server_->registerService(QStringLiteral("org.freedesktop.Notifications")));
        // SetUp runs before every test, so a table chosen by one test is reset before the next.
        ChooseLanguageTable(0, "");
    }
    void TearDown() override
    {
        // The connection object is released before the named connection is disconnected; the
        // program's connection is disconnected by name as well, so each test gets a fresh pair.
        server_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    }

    QDBusConnection ProgramBus() { return QDBusConnection::connectToBus(bus_.Address(), QStringLiteral("program")); }

    static BatteryDisplay Battery(int percent, bool charging = false)
    {
        BatteryDisplay battery;
        battery.percent = percent;
        battery.charging = charging;
        return battery;
    }

    // Lets the calls reach the server and its answers come back.
    void Settle() { ProgramFixture::ProcessEvents(150); }

    PrivateBus bus_;
    std::unique_ptr<QDBusConnection> server_;
    NotificationServer notifications_;
};

TEST_F(BatteryNoticesTest, FallingThroughBothLevelsGivesTwoNoticesTheSecondInPlaceOfTheFirst)
{
    // With levels 20 and 5, the readings 40, 30 and 21 send nothing, 20 sends the low notice, and
    // 19 and 12 add nothing. Later, 6 sends nothing, 5 sends the critical notice, and 4, 1 and 0
    // add nothing, which gives two notices in all.
    BatteryNotices notices(ProgramBus(), 20, 5);
    for (int percent : {40, 30, 21, 20, 19, 12}) {
        notices.BatteryShown(Battery(percent));
        Settle();
    }
    for (int percent : {6, 5, 4, 1, 0}) {
        notices.BatteryShown(Battery(percent));
        Settle();
    }
    ASSERT_EQ(notifications_.notices.size(), 2u);
    const NotificationServer::Notice& low = notifications_.notices[0];
    const NotificationServer::Notice& critical = notifications_.notices[1];
    EXPECT_EQ(low.replacesId, 0u);
    EXPECT_EQ(low.summary, QStringLiteral("Mouse battery low"));
    EXPECT_EQ(low.body, QStringLiteral("Battery at 20 %. Charge the mouse soon."));
    EXPECT_EQ(low.urgency, 1);
    EXPECT_EQ(low.icon, QStringLiteral("io.github.quilbra_mouse.QuilbraMouse"));
    // The critical notice is sent as a replacement of the low one rather than as a second notice.
    EXPECT_EQ(critical.replacesId, low.id);
    EXPECT_EQ(critical.summary, QStringLiteral("Mouse battery almost empty"));
    EXPECT_EQ(critical.body, QStringLiteral("Battery at 5 %. Charge the mouse soon."));
    EXPECT_EQ(critical.urgency, 2);
}

TEST_F(BatteryNoticesTest, ChargingTakesTheNoticeAwayAndTheNextDischargeWarnsAgain)
{
    // Another language table is chosen, so the summary is compared through LangText rather than
    // against fixed English text.
    ChooseLanguageTable(3, "");
    BatteryNotices notices(ProgramBus(), 20, 5);
    notices.BatteryShown(Battery(15));
    Settle();
    // The first charging reading closes the notice, and the second closes nothing more, since
    // closed holds one id. Discharging again at 15 % sends a fresh notice with replacesId 0.
    for (bool charging : {true, true, false}) {
        notices.BatteryShown(Battery(15, charging));
        Settle();
    }
    ASSERT_EQ(notifications_.notices.size(), 2u);
    EXPECT_EQ(notifications_.closed, std::vector<uint>{notifications_.notices[0].id});
    EXPECT_EQ(notifications_.notices[1].replacesId, 0u);
    EXPECT_EQ(notifications_.notices[1].summary.toStdString(), LangText(TextId::BatteryLowNotice));
}

TEST_F(BatteryNoticesTest, TurnedOffOrWithoutAServerNothingIsShown)
{
    // Levels of 0 and 0 turn the notices off, so even a 3 % reading sends nothing.
    BatteryNotices off(ProgramBus(), 0, 0);
    off.BatteryShown(Battery(3));
    Settle();
    EXPECT_TRUE(notifications_.notices.empty());
    // Once the service name is gone, a BatteryNotices with working levels gets no notice through
    // to the fake server.
    server_->unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    BatteryNotices noServer(ProgramBus(), 20, 5);
    noServer.BatteryShown(Battery(3));
    Settle();
    EXPECT_TRUE(notifications_.notices.empty());
}

} // namespace

#include "BatteryNoticesTest.moc"
