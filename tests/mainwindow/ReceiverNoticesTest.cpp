/*
 * Checks the texts the main window builds about receivers, using the default language table. These
 * are the question that offers a device with the receiver's signature, the notice of where the
 * program waits, and the lines naming devices that could not be opened and why. It also checks how
 * FormatText fills numbered placeholders.
 */
#include "mainwindow/ReceiverNotices.h"
#include "i18n/LangText.h"

#include <gtest/gtest.h>

namespace {

// Fills only the path, identifiers and product name of an entry.
HidDeviceEntry Device(std::string path, std::uint16_t vendor, std::uint16_t product, std::string name)
{
    HidDeviceEntry entry;
    entry.path = std::move(path);
    entry.vendorId = vendor;
    entry.productId = product;
    entry.product = std::move(name);
    return entry;
}

class ReceiverNoticesTest : public ::testing::Test {
protected:
    // Each test starts from the same language table, so the literal English texts it expects hold.
    void SetUp() override { ChooseLanguageTable(0, ""); }
};

TEST_F(ReceiverNoticesTest, TheOfferNamesTheDeviceAndItsIdentifiers)
{
    EXPECT_EQ(ReceiverOfferQuestion(Device("/dev/hidraw3", 0x1234, 0xABCD, "USB Receiver")),
              "USB Receiver (1234:ABCD) has the receiver's signature. Use it as your receiver?");
    // An empty product name becomes "HID device". Identifiers print as four upper-case hex digits,
    // so 0x0A1B gives 0A1B.
    EXPECT_EQ(ReceiverOfferQuestion(Device("/dev/hidraw3", 0x0A1B, 0x0001, "")),
              "HID device (0A1B:0001) has the receiver's signature. Use it as your receiver?");
}

TEST_F(ReceiverNoticesTest, TheNoticeSaysWhereTheProgramWaits)
{
    EXPECT_EQ(WaitingNotice(true, {}), LangText(TextId::WaitingInTray));
    EXPECT_EQ(WaitingNotice(false, {}), LangText(TextId::WaitingWithoutTray));
    EXPECT_NE(WaitingNotice(true, {}).find("tray"), std::string::npos);
    EXPECT_NE(WaitingNotice(false, {}).find("quilbra-mouse Destroy"), std::string::npos);
}

TEST_F(ReceiverNoticesTest, DevicesThatCannotBeOpenedAreNamedWithWhy)
{
    // The kNoPermission reason is expanded into udev advice; any other reason is shown as given.
    const std::vector<UnopenedReceiver> unopened = {
        {Device("/dev/hidraw2", 0x1209, 0x0001, "Quilbra receiver"), std::string(kNoPermission)},
        {Device("/dev/hidraw5", 0x1234, 0xABCD, "Receiver"), "Device or resource busy"},
    };
    // Each unopened device adds its own line after the notice, with its name, identifiers, path
    // and reason.
    EXPECT_EQ(WaitingNotice(true, unopened),
              std::string(LangText(TextId::WaitingInTray))
                  + "\nQuilbra receiver (1209:0001, /dev/hidraw2) cannot be opened: no permission. The udev rule is "
                    "missing or not applied yet; apply it with: sudo udevadm control --reload && sudo udevadm "
                    "trigger --subsystem-match=hidraw"
                    "\nReceiver (1234:ABCD, /dev/hidraw5) cannot be opened: Device or resource busy");
}

struct FormatCase {
    const char* text;
    const char* expected;
};

// With two values, only {0} and {1} are replaced, as often as they occur; {2}, {10}, {x}, {} and a
// lone { stay as written.
TEST(FormatText, FillsNumberedPlaceholdersOnly)
{
    // clang-format off
    const FormatCase cases[] = {
        {"{0} and {1}", "a and b"},
        {"{1}{0}{1}", "bab"},
        {"{2} stays", "{2} stays"},
        {"{x} {} {10}", "{x} {} {10}"},
        {"end {", "end {"},
        {"", ""},
    };
    // clang-format on
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatText(c.text, {"a", "b"}), c.expected) << c.text;
}

} // namespace
