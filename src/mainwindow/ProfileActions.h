#pragma once

#include <QString>

#include <functional>

class PageHost;
class QWidget;
class Skin;
class SkinControl;

// Chooses the file of a profile to load (save = false) or to save to; empty when cancelled.
using ProfileFileChooser = std::function<QString(QWidget* parent, bool save, const QString& folder)>;

// The controls every skin may carry: the five profile buttons, OK, Apply, Cancel, Save, Load,
// Reset and Reset All, wherever they are clicked.
class ProfileActions {
public:
    ProfileActions(PageHost& host, QString profileFolder);

    // True when the click was one of these controls and needs nothing more. Apply writes the
    // profile and still counts as not handled, so the caller goes on matching.
    bool CommonControlClick(Skin& skin, SkinControl& control);

    void SetProfileFileChooser(ProfileFileChooser chooser) { chooseProfileFile_ = std::move(chooser); }
    // The folder the profile file dialogs open in, and their filter.
    const QString& ProfileFolder() const { return profileFolder_; }
    static QString ProfileFileFilter();

private:
    void LoadProfileFile();
    void SaveProfileFile();
    void ConfirmReset(bool all);

    PageHost& host_;
    QString profileFolder_;
    ProfileFileChooser chooseProfileFile_;
};
