/*
 * Sets up the skin's controls from their table rows, then fills in fixed captions. PrepareControls
 * gives each control the kind its row's role asks for and, where the row has a style, an empty
 * text in that style. ApplyFixedCaptions then sets the text of each row that names a caption, in
 * the current language.
 */
#include "skin/ControlPreparation.h"

#include "i18n/LangText.h"

namespace {

void PrepareRole(Skin& skin, const ControlSpec& control)
{
    switch (control.role) {
    case ControlRole::CheckBox:
        // The toggle is ticked only for a non-zero value. Check boxes pass group -1, while radios
        // below pass their row's group.
        skin.MakeToggle(control.name, -1);
        if (control.value != 0)
            skin.SetChecked(control.name, true);
        break;
    case ControlRole::Radio:
        skin.MakeToggle(control.name, control.group);
        break;
    case ControlRole::Swatch:
        skin.MakeSwatch(control.name);
        break;
    case ControlRole::Spin:
        skin.MakeSpin(control.name, control.min, control.max, control.value, control.showsNumber, QString());
        break;
    case ControlRole::Slider:
        skin.MakeSlider(control.name, control.min, control.max, control.value, control.reversed);
        break;
    case ControlRole::Picture:
        skin.MakePicture(control.name);
        break;
    case ControlRole::Disabled:
        skin.SetEnabled(control.name, false);
        break;
    case ControlRole::Button:
    case ControlRole::Label:
    case ControlRole::InertLabel:
    case ControlRole::Level:
    case ControlRole::Area:
    // These roles get nothing from the switch; only their style, if the row has one, is applied in
    // PrepareControls.
    case ControlRole::Hidden:
        break;
    }
}

} // namespace

void PrepareControls(Skin& skin, std::span<const ControlSpec> controls)
{
    for (const ControlSpec& control : controls) {
        PrepareRole(skin, control);
        if (control.style) {
            skin.SetText(control.name, QString(),
                         {.align = control.style->align,
                          .fontSize = control.style->fontSize,
                          .colour = control.style->colour,
                          .disable = control.role == ControlRole::InertLabel,
                          .wordWrap = control.style->wordWrap});
        }
    }
}

void ApplyFixedCaptions(Skin& skin, std::span<const ControlSpec> controls)
{
    for (const ControlSpec& control : controls) {
        if (control.caption)
            skin.SetCaption(control.name, QString::fromUtf8(LangText(*control.caption)));
    }
}
