#pragma once

class Skin;
class SkinControl;

// One page of the main window. The main window creates the page's skin when the page is first
// shown, makes its controls what the control table says (PrepareControls), calls Prepare once,
// then ApplyCaptions and Refresh; after that it calls Refresh whenever the current profile
// changed, ApplyCaptions after a language change, and Click for every click on the page that the
// profile actions did not take.
class Page {
public:
    virtual ~Page() = default;

    // Does what the control table cannot say about the page's controls (overlays, widgets).
    virtual void Prepare(Skin&) {}
    // Brings the controls into line with the current profile; also called while the page's skin
    // is not made, for what the page shows on other pages.
    virtual void Refresh() = 0;
    // Brings into line what this page shows on other pages (the LED colour, the polling rate),
    // for a page made later than the others.
    virtual void RefreshOnOtherPages() {}
    // Sets every caption of the page in the current language; does not repaint.
    virtual void ApplyCaptions(Skin& skin) = 0;
    // True when the page handled the click.
    virtual bool Click(Skin& skin, SkinControl& control) = 0;
};
