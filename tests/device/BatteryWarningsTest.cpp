/*
 * Checks that battery warnings are given once per discharge at each level, and that profile writes
 * asked for during another write wait their turn. Each battery case feeds its readings in order to
 * one BatteryWarnings built from its low and critical levels, and compares each Update result with
 * the notice listed for that step. The queue test nests Run calls and records the order in which
 * their jobs execute.
 */
#include "device/BatteryWarnings.h"
#include "device/ProfileWriteQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Notice = BatteryWarnings::Notice;

// A battery shown: its percentage (-1 none) and whether it charges.
struct Shown {
    int percent;
    bool charging;
};

// In the first case, with low 20 and critical 5, 20 is the first reading at or below low and gives
// Low, 5 gives Critical, and the lower readings after them give None.
struct WarningCase {
    const char* name;
    int low;
    int critical;
    std::vector<Shown> shown;
    // Must have as many entries as shown, because the loop indexes both with the same step.
    std::vector<Notice> expected; // one per battery shown
};

// clang-format off
const WarningCase kWarningCases[] = {
    {"falling through both levels gives each once", 20, 5,
     {{40, false}, {21, false}, {20, false}, {19, false}, {6, false}, {5, false}, {4, false}, {0, false}},
     {Notice::None, Notice::None, Notice::Low, Notice::None, Notice::None, Notice::Critical, Notice::None,
      Notice::None}},
    {"a first reading below both gives only the critical one", 20, 5, {{3, false}, {2, false}, {15, false}},
     {Notice::Critical, Notice::None, Notice::None}},
    {"a reading that rises again does not warn again", 20, 5, {{18, false}, {25, false}, {18, false}},
     {Notice::Low, Notice::None, Notice::None}},
    {"charging arms both again", 20, 5,
     {{18, false}, {4, false}, {-1, true}, {30, false}, {19, false}, {5, false}},
     {Notice::Low, Notice::Critical, Notice::None, Notice::None, Notice::Low, Notice::Critical}},
    {"nothing while charging, whatever the level", 20, 5, {{10, true}, {3, true}},
     {Notice::None, Notice::None}},
    {"no reading is no warning", 20, 5, {{-1, false}}, {Notice::None}},
    {"low turned off", 0, 5, {{19, false}, {5, false}}, {Notice::None, Notice::Critical}},
    {"critical turned off", 20, 0, {{19, false}, {1, false}}, {Notice::Low, Notice::None}},
    {"both turned off", 0, 0, {{19, false}, {0, false}}, {Notice::None, Notice::None}},
};
// clang-format on

TEST(BatteryWarnings, OncePerDischargeAtEachLevel)
{
    // Each case gets a new BatteryWarnings, so a warning already given never carries over into the
    // next case.
    for (const WarningCase& c : kWarningCases) {
        BatteryWarnings warnings(c.low, c.critical);
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(warnings.Update(c.shown[i].percent, c.shown[i].charging), c.expected[i])
                << c.name << ", step " << i;
    }
}

TEST(ProfileWriteQueue, AJobAskedForWhileAnotherRunsWaitsForItsEnd)
{
    ProfileWriteQueue queue;
    std::vector<std::string> order;
    // The outer job runs at once. The two nested requests are only queued and run after it ends,
    // in the order asked, including third, which second asks for while it runs.
    queue.Run([&] {
        order.push_back("first begins");
        // As a request arriving in the nested waits of a write does.
        queue.Run([&] {
            order.push_back("second");
            queue.Run([&] { order.push_back("third"); });
        });
        EXPECT_TRUE(queue.Busy());
        order.push_back("first ends");
    });
    EXPECT_EQ(order, (std::vector<std::string>{"first begins", "first ends", "second", "third"}));
    EXPECT_FALSE(queue.Busy());
    queue.Run([&] { order.push_back("later"); });
    EXPECT_EQ(order.back(), "later");
}

} // namespace
