/*
 * Checks which language the main window uses for its captions, tray menu, button function menu and
 * language menu, given the Language setting in config.ini and the locale in LC_ALL. Entry looks up
 * a string in a language's table by index, so each expected caption comes from the same tables the
 * program uses. A setting of -1 leaves the choice to the locale. A menu choice is written only
 * when it differs from what is stored.
 */
#include "ProgramFixture.h"

#include "i18n/LanguageTables.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/MainWindow.h"
#include "profiles/IniFile.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

namespace {

QString Entry(Language language, int index)
{
    const std::string_view text = LanguageTableOf(language)[static_cast<std::size_t>(index)];
    // Builds the QString from the view's pointer and size, since a string_view need not end in a
    // null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class Languages : public ProgramFixture {
protected:
    Program& StartWithLanguage(int setting, const char* locale)
    {
        // LC_ALL is set before start so it is in place when the automatic language is picked;
        // TearDown removes it.
        qputenv("LC_ALL", locale);
        WriteFile(UserFolder() / "config.ini", "[Setting]\nLanguage=" + std::to_string(setting) + "\n");
        return StartRunning();
    }
    void TearDown() override { qunsetenv("LC_ALL"); }

    // Every place a language shows on the main window speaks language.
    static void ExpectCaptionsIn(MainWindow& form, Language language)
    {
        const Skin& frame = *form.FrameSkin();
        EXPECT_EQ(frame.FindButton("Home Page")->Caption, Entry(language, 113));
        EXPECT_EQ(frame.FindButton("DPI Page")->Caption, Entry(language, 79));
        EXPECT_EQ(frame.FindButton("Language")->Caption, Entry(language, 77));
        EXPECT_EQ(frame.FindButton("BUTTON_APPLY")->Caption, Entry(language, 87));
        // The profile button's caption is the table word followed by the profile number.
        EXPECT_EQ(frame.FindButton("Profile2")->Caption, Entry(language, 80) + QStringLiteral(" 2"));
        EXPECT_TRUE(frame.FindButton("Version")->Caption.startsWith(Entry(language, 117)));
        EXPECT_EQ(form.Tray().Menu().actions().constFirst()->text(), Entry(language, 5));
        EXPECT_EQ(FindMenuItem(form.ButtonFunctionMenu(), "MouseBtnMid")->text(), Entry(language, 15));
        // Checked only when the advanced page has this control.
        if (const SkinControl* caption = form.ShowPageSkin(PageIndex::Advanced)->FindButton("ReportRateCaption")) {
            EXPECT_EQ(caption->Caption, Entry(language, 92));
        }
        // The language menu lists every language in its own script.
        const QList<QAction*> items = form.LanguageMenu().actions();
        ASSERT_EQ(items.size(), kLanguageCount);
        // Item i must show entry 77 of language i, so the menu follows the order of the Language
        // values from 0.
        for (int i = 0; i < kLanguageCount; ++i)
            EXPECT_EQ(items[i]->text(), Entry(static_cast<Language>(i), 77));
    }

    int StoredLanguage()
    {
        const std::string value = IniFile(UserFolder() / "config.ini").ReadString("Setting", "Language");
        // -9 stands for a missing key, kept apart from -1, which means automatic.
        return value.empty() ? -9 : std::stoi(value);
    }
};

struct ChoiceCase {
    int setting;
    const char* locale;
    Language expected;
};

class LanguageChoice : public Languages, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoice, CaptionsSpeakTheChosenLanguageAndTheSettingStays)
{
    const ChoiceCase& c = GetParam();
    Program& program = StartWithLanguage(c.setting, c.locale);
    ExpectCaptionsIn(*program.Window(), c.expected);
    EXPECT_EQ(program.Settings().LanguageIndex, c.setting);
}

// A stored setting wins over the locale, as the first case shows. With -1, the locale decides, and
// a German locale falls back to English. The last case keeps the setting 7, and its captions
// follow the zh_TW locale.
INSTANTIATE_TEST_SUITE_P(SettingAndLocale, LanguageChoice,
                         ::testing::Values(ChoiceCase{0, "ja_JP.UTF-8", Language::English},
                                           ChoiceCase{1, "C", Language::SimplifiedChinese},
                                           ChoiceCase{2, "C", Language::TraditionalChinese},
                                           ChoiceCase{3, "C", Language::Japanese},
                                           ChoiceCase{-1, "zh_HK.UTF-8", Language::TraditionalChinese},
                                           ChoiceCase{-1, "zh_CN.UTF-8", Language::SimplifiedChinese},
                                           ChoiceCase{-1, "ja_JP.UTF-8", Language::Japanese},
                                           ChoiceCase{-1, "de_DE.UTF-8", Language::English},
                                           ChoiceCase{7, "zh_TW.UTF-8", Language::TraditionalChinese}));

TEST_F(Languages, TheMenuSwitchesTheCaptionsAndStoresTheChoice)
{
    Program& program = StartWithLanguage(-1, "C");
    MainWindow& form = *program.Window();

    // trigger() emits the action's triggered signal, as choosing it in the menu does.
    FindMenuItem(form.LanguageMenu(), "LanguageJapanese")->trigger();
    ExpectCaptionsIn(form, Language::Japanese);
    EXPECT_EQ(StoredLanguage(), 3);

    // The automatic choice was English; choosing it stores 0.
    FindMenuItem(form.LanguageMenu(), "LanguageEng")->trigger();
    ExpectCaptionsIn(form, Language::English);
    EXPECT_EQ(StoredLanguage(), 0);
}

TEST_F(Languages, ChoosingTheStoredLanguageWritesNothing)
{
    Program& program = StartWithLanguage(2, "C");
    MainWindow& form = *program.Window();
    const auto path = UserFolder() / "config.ini";
    // The file is deleted first, so any write would create it again; its absence shows nothing was
    // written.
    std::filesystem::remove(path);

    FindMenuItem(form.LanguageMenu(), "LanguageChT")->trigger();
    EXPECT_FALSE(std::filesystem::exists(path));
    ExpectCaptionsIn(form, Language::TraditionalChinese);
}

// The mark follows the stored language, a choice made again included; automatic marks none.
TEST_F(Languages, TheMenuMarksTheStoredLanguage)
{
    Program& program = StartWithLanguage(-1, "ja_JP.UTF-8");
    QMenu& menu = program.Window()->LanguageMenu();
    const auto marked = [&menu] {
        QStringList names;
        for (const QAction* item : menu.actions())
            if (item->isChecked())
                names.push_back(item->objectName());
        return names;
    };
    EXPECT_EQ(marked(), QStringList{});
    // LanguageChS is chosen twice to show that a repeated choice keeps its mark.
    for (const char* item : {"LanguageChS", "LanguageChS", "LanguageEng"}) {
        FindMenuItem(menu, item)->trigger();
        EXPECT_EQ(marked(), QStringList{QString::fromLatin1(item)});
    }
}

} // namespace
