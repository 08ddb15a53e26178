/*
 * Checks the tray tool tip for each language table: the device name comes first, then the receiver
 * state, then a battery line only when the receiver is present and the battery has a percent or is
 * charging.
 */
#include "mainwindow/TrayToolTip.h"

#include "i18n/LangText.h"

#include <gtest/gtest.h>

namespace {

BatteryDisplay Battery(int percent, bool charging)
{
    BatteryDisplay battery;
    battery.percent = percent;
    // A negative percent stands for an unknown charge and also gets level -1.
    battery.level = percent < 0 ? -1 : 212 + percent;
    battery.charging = charging;
    return battery;
}

struct ToolTipCase {
    int language;
    bool present;
    BatteryDisplay battery;
    const char* expected;
};

TEST(TrayToolTip, ReceiverAndBatteryInTheCurrentLanguage)
{
    const ToolTipCase cases[] = {
        {0, false, Battery(41, false), "Mouse\nNo receiver"},
        {0, true, Battery(-1, false), "Mouse\nReceiver connected"},
        {0, true, Battery(41, false), "Mouse\nReceiver connected\nBattery 41 %"},
        {0, true, Battery(0, false), "Mouse\nReceiver connected\nBattery 0 %"},
        {0, true, Battery(41, true), "Mouse\nReceiver connected\nBattery 41 %, charging"},
        {0, true, Battery(-1, true), "Mouse\nReceiver connected\nBattery charging"},
        {1, true, Battery(100, false), "Mouse\n接收器已连接\n电池 100 %"},
        {2, false, Battery(-1, false), "Mouse\n未連接接收器"},
        {3, true, Battery(7, true), "Mouse\nレシーバー接続中\nバッテリー 7 %、充電中"},
    };
    for (const ToolTipCase& c : cases) {
        // The language table is chosen globally, so each case selects its own table before it
        // builds the text.
        ChooseLanguageTable(c.language, "");
        EXPECT_EQ(TrayToolTip("Mouse", c.present, c.battery), c.expected) << c.expected;
    }
}

} // namespace
