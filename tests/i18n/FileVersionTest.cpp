/*
 * Checks that FourPartVersion pads a dotted version with zero parts up to four numbers and leaves
 * an empty string empty, and that FileVersionText is four numbers that start with the project
 * version.
 */
#include "i18n/FileVersion.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

struct VersionCase {
    std::string_view version;
    std::string_view expected;
};

// clang-format off
const VersionCase kVersionCases[] = {
    {"3", "3.0.0.0"},
    {"0.1", "0.1.0.0"},
    {"0.1.0", "0.1.0.0"},
    {"12.34.56.78", "12.34.56.78"},
    {"", ""},
};
// clang-format on

} // namespace

TEST(FileVersion, MissingNumbersAreZero)
{
    for (const VersionCase& c : kVersionCases)
        EXPECT_EQ(FourPartVersion(c.version), c.expected) << "version \"" << c.version << "\"";
}

TEST(FileVersion, IsTheProjectVersionInFourNumbers)
{
    const std::string version = FileVersionText();
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << version;
    // rfind with start position 0 can only match at the very front, so a result of 0 means the
    // text begins with the project version.
    EXPECT_EQ(version.rfind(QUILBRA_PROJECT_VERSION, 0), 0u) << version;
}
