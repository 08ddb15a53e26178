/*
 * Gives the menus and skins their captions in the current language and changes the language on
 * request. SetLanguage stores the new choice, re-captions everything and saves the setting;
 * ApplyCaptions does menu items first, then the config skin and each built page skin, repainting
 * each skin after its captions change.
 */
#include "mainwindow/MainWindow.h"

#include "i18n/Captions.h"
#include "i18n/LangText.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/QtText.h"
#include "profiles/AppSettings.h"

namespace {

// Each bound control gets the text of its id in the current language.
void SetCaptions(Skin& skin, std::span<const CaptionBinding> captions)
{
    for (const CaptionBinding& caption : captions)
        skin.SetCaption(caption.control, ToQString(LangText(caption.text)));
}

} // namespace

void MainWindow::SetLanguage(int language)
{
    AppSettings& settings = *services_.settings;
    // When ::SetLanguage reports false, nothing is re-captioned or saved.
    if (!::SetLanguage(settings.LanguageIndex, language, services_.userLocale))
        return;
    ApplyCaptions();
    SaveLanguageSetting(settings, services_.folders.UserData);
}

void MainWindow::LanguageMenuItemClick(QAction& item)
{
    SetLanguage(item.data().toInt());
    RunHook(hooks_.RefreshButtonCaptions);
}

void MainWindow::ApplyCaptions()
{
    ApplyMenuCaptions();
    ApplySkinCaptions();
}

void MainWindow::ApplyMenuCaptions()
{
    for (const CaptionBinding& caption : kMenuCaptions) {
        // An item is looked up in the tray menu first, then the button menu; one found in neither
        // is skipped.
        QAction* item = FindMenuItem(trayMenu_, caption.control);
        if (!item)
            item = FindMenuItem(buttonMenu_, caption.control);
        if (item)
            item->setText(ToQString(LangText(caption.text)));
    }
    // Every language is listed in its own script, whichever one is current.
    for (const LanguageMenuItem& language : kLanguageMenuItems) {
        if (QAction* item = FindMenuItem(languageMenu_, language.item))
            item->setText(ToQString(LanguageName(language.language)));
    }
}

void MainWindow::ApplyCommonCaptions(Skin& skin)
{
    SetCaptions(skin, kCommonCaptions);
    // Profile buttons are numbered from 1: index 0 gets ProfileCaption(1).
    for (std::size_t i = 0; i < kProfileButtons.size(); ++i)
        skin.SetCaption(kProfileButtons[i], ToQString(ProfileCaption(static_cast<int>(i) + 1)));
}

void MainWindow::ApplySkinCaptions()
{
    if (configSkin_) {
        ApplyCommonCaptions(*configSkin_);
        SetCaptions(*configSkin_, kConfigSkinCaptions);
        configSkin_->SetCaption(kVersionControl, ToQString(VersionCaption()));
        configSkin_->PaintAll();
    }
    const std::array<std::pair<int, std::span<const CaptionBinding>>, 3> pages = {{
        {ButtonPage, kButtonPageCaptions},
        {AdvPage, kAdvPageCaptions},
        {DpiPage, kDpiPageCaptions},
    }};
    for (const auto& [page, captions] : pages) {
        // Pages whose skin is not built yet are skipped.
        Skin* skin = PageSkin(page);
        if (!skin)
            continue;
        ApplyCommonCaptions(*skin);
        SetCaptions(*skin, captions);
        // The colour captions are refreshed before PaintAll so the repaint shows them.
        if (page == DpiPage)
            RunHook(hooks_.RefreshColorCaptions);
        skin->PaintAll();
    }
}
