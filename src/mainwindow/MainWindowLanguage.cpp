#include "mainwindow/MainWindow.h"

#include "i18n/Captions.h"
#include "i18n/LangText.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/QtText.h"
#include "mainwindow/SkinPreparation.h"
#include "profiles/AppSettings.h"
#include "skinnames/MenuCaptions.h"

void MainWindow::SetLanguage(int language)
{
    AppSettings& settings = *services_.settings;
    if (!::SetLanguage(settings.LanguageIndex, language, services_.userLocale))
        return;
    ApplyCaptions();
    SaveLanguageSetting(settings, services_.folders.UserData);
}

void MainWindow::LanguageMenuItemClick(QAction& item)
{
    SetLanguage(item.data().toInt());
    // The menu took the mark off an item chosen again.
    MarkLanguageInUse();
    // The buttons' captions name their functions in the language.
    if (BuiltPageSkin(PageIndex::Buttons))
        buttonPage_.Refresh();
}

void MainWindow::ApplyCaptions()
{
    ApplyMenuCaptions();
    ApplySkinCaptions();
}

void MainWindow::ApplyMenuCaptions()
{
    tray_.ApplyCaptions();
    for (const CaptionBinding& caption : kMenuCaptions) {
        if (QAction* item = FindMenuItem(buttonMenu_, caption.control))
            item->setText(ToQString(LangText(caption.text)));
    }
    // Every language is listed in its own script, whichever one is current.
    for (const LanguageMenuItem& language : kLanguageMenuItems) {
        if (QAction* item = FindMenuItem(languageMenu_, language.item))
            item->setText(ToQString(LanguageName(language.language)));
    }
    MarkLanguageInUse();
}

// The stored language carries the mark; while the choice is automatic no item does.
void MainWindow::MarkLanguageInUse()
{
    for (QAction* item : languageMenu_.actions())
        item->setChecked(item->data().toInt() == services_.settings->LanguageIndex);
}

void MainWindow::ApplySkinCaptions()
{
    if (frameSkin_) {
        ApplyTableCaptions(*frameSkin_, FrameSkin::File);
        frameSkin_->SetCaption(FrameSkin::Version, ToQString(VersionCaption()));
        frameSkin_->PaintAll();
    }
    pageSkins_.ForEachBuilt([this](PageIndex page, Skin& skin) {
        pageSkins_.PageOf(page).ApplyCaptions(skin);
        skin.PaintAll();
    });
}
