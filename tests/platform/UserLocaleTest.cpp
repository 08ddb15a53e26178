/*
 * Checks that UserLocaleName takes the messages locale from LC_ALL, then LC_MESSAGES, then LANG.
 * Variables that are unset or empty are skipped, and the result is empty when none of them has a
 * value. LocaleEnvironment saves the three variables on construction, sets them for each case, and
 * restores or unsets them on destruction so that later tests see the original environment.
 */
#include "platform/UserLocale.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr std::array<const char*, 3> kVariables = {"LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the three locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment()
    {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            // The value is copied into a string now, because a later setenv may overwrite the
            // storage that getenv's pointer refers to.
            if (const char* value = std::getenv(kVariables[i]))
                saved_[i] = value;
        }
    }
    ~LocaleEnvironment()
    {
        for (std::size_t i = 0; i < kVariables.size(); ++i)
            Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    void SetAll(const std::array<const char*, 3>& values)
    {
        for (std::size_t i = 0; i < kVariables.size(); ++i)
            Set(kVariables[i], values[i]);
    }

private:
    static void Set(const char* name, const char* value)
    {
        // A null value means unset; the 1 lets setenv overwrite an existing value.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    std::array<std::optional<std::string>, 3> saved_;
};

struct EnvironmentCase {
    std::array<const char*, 3> values; // LC_ALL, LC_MESSAGES, LANG; nullptr = unset
    std::string_view expected;
};

// clang-format off
const EnvironmentCase kCases[] = {
    {{nullptr, nullptr, nullptr}, ""},
    {{nullptr, nullptr, "ja_JP.UTF-8"}, "ja_JP.UTF-8"},
    {{nullptr, "zh_TW.UTF-8", "en_US.UTF-8"}, "zh_TW.UTF-8"},
    {{"zh_CN.UTF-8", "zh_TW.UTF-8", "en_US.UTF-8"}, "zh_CN.UTF-8"},
    {{"", "", "de_DE.UTF-8"}, "de_DE.UTF-8"},
    {{"", "", ""}, ""},
};
// clang-format on

} // namespace

TEST(UserLocale, MessagesLocaleFollowsTheCLibraryOrder)
{
    LocaleEnvironment environment;
    // All cases share one environment object, and SetAll rewrites all three variables each time,
    // so no case leaks into the next.
    for (const EnvironmentCase& c : kCases) {
        environment.SetAll(c.values);
        EXPECT_EQ(UserLocaleName(), c.expected) << "LC_ALL=" << (c.values[0] ? c.values[0] : "(unset)")
                                                << " LC_MESSAGES=" << (c.values[1] ? c.values[1] : "(unset)")
                                                << " LANG=" << (c.values[2] ? c.values[2] : "(unset)");
    }
}
