/*
 * Puts the current language's texts on the tray, button-function and language menus and on every
 * skin's controls. SetLanguage switches the language, reapplies all captions and saves the
 * setting. ApplySkinCaptions gives each existing skin the shared captions and numbered profile
 * buttons, then its own table, and repaints it. Page-specific captions come through hooks run by
 * RunHook.
 */
#include "mainwindow/Form1.h"

#include "i18n/Captions.h"
#include "i18n/LangText.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/QtText.h"
#include "profiles/AppSettings.h"

namespace {

void SetCaptions(TSkin& skin, std::span<const CaptionBinding> captions)
{
    for (const CaptionBinding& caption : captions)
        skin.SetCaption(caption.control, ToQString(LangText(caption.text)));
}

} // namespace

void TForm1::SetLanguage(int language)
{
    AppSettings& settings = *services_.settings;
    // When ::SetLanguage returns false, nothing is repainted or saved.
    if (!::SetLanguage(settings.LanguageIndex, language, services_.userLocale))
        return;
    ApplyCaptions();
    SaveLanguageSetting(settings, services_.folders.UserData);
}

void TForm1::LanguageMenuItemClick(QAction& item)
{
    SetLanguage(item.data().toInt());
    // The button page's own captions are refreshed by its hook after the generic pass.
    RunHook(hooks_.RefreshButtonCaptions);
}

void TForm1::ApplyCaptions()
{
    ApplyMenuCaptions();
    ApplySkinCaptions();
}

void TForm1::ApplyMenuCaptions()
{
    for (const CaptionBinding& caption : kMenuCaptions) {
        // A caption's control is looked up in the tray menu first, then in the button menu. Names
        // found in neither are skipped.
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

void TForm1::ApplyCommonCaptions(TSkin& skin)
{
    SetCaptions(skin, kCommonCaptions);
    // Profile buttons are numbered from 1: index 0 gets ProfileCaption(1).
    for (std::size_t i = 0; i < kProfileButtons.size(); ++i)
        skin.SetCaption(kProfileButtons[i], ToQString(ProfileCaption(static_cast<int>(i) + 1)));
}

void TForm1::ApplySkinCaptions()
{
    if (configSkin_) {
        ApplyCommonCaptions(*configSkin_);
        SetCaptions(*configSkin_, kConfigSkinCaptions);
        // Only the config skin carries the version caption.
        configSkin_->SetCaption(kVersionControl, ToQString(VersionCaption()));
        configSkin_->PaintAll();
    }
    const std::array<std::pair<int, std::span<const CaptionBinding>>, 3> pages = {{
        {ButtonPage, kButtonPageCaptions},
        {AdvPage, kAdvPageCaptions},
        {DpiPage, kDpiPageCaptions},
    }};
    for (const auto& [page, captions] : pages) {
        TSkin* skin = PageSkin(page);
        if (!skin)
            continue;
        ApplyCommonCaptions(*skin);
        SetCaptions(*skin, captions);
        // The DPI page's colour captions depend on the colour mode, so its hook sets them after
        // the table captions and before the repaint.
        if (page == DpiPage)
            RunHook(hooks_.RefreshColorCaptions);
        skin->PaintAll();
    }
}
