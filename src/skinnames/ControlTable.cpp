/*
 * Holds, for each skin file the program knows, the ordered list of controls it expects, with each
 * control's role, caption, label style, value range and whether the skin may lack it. A small
 * TableBuilder appends rows through chained calls and stamps each row with its current optional
 * mode; one function per page or dialog fills a builder. The assignment dialogs share one frame,
 * which takes each dialog's own rows through a callback. All tables are built once, on first use,
 * in a function-local static, and ControlsOfSkin and DescribedSkinFiles read them by file name.
 */
#include "skinnames/ControlTable.h"

#include "profiles/ProfileLimits.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MainWindowSkins.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Role = ControlRole;

constexpr int kTabFontSize = 10;
constexpr int kVersionFontSize = 6;

// The dialogs' titles, in blue.
constexpr LabelStyle kDialogTitle{LabelAlign::Centre, 14, kDialogTitleColour};
// The captions of the dialogs' buttons.
constexpr LabelStyle kDialogButton{LabelAlign::Centre, 10};
// Dialog captions in the colour their skin gives them.
constexpr LabelStyle kSkinColouredLeft{LabelAlign::Left, kLabelFontSize, std::nullopt};
constexpr LabelStyle kSkinColouredCentre{LabelAlign::Centre, kLabelFontSize, std::nullopt};

// Appends ControlSpec rows in call order; each adder returns the builder so calls chain, and the
// order of the calls is the order of the table.
class TableBuilder {
public:
    TableBuilder& Add(ControlSpec row)
    {
        // Whatever optional value a caller put in the row is overwritten by the builder's current
        // mode, so Optional() and Required() are the only way to mark a row.
        row.optional = optional_;
        rows_.push_back(row);
        return *this;
    }
    TableBuilder& Add(std::string_view name, Role role, std::optional<TextId> caption = {})
    {
        return Add({.name = name, .role = role, .caption = caption});
    }
    // A label that reacts or an inert one, its caption in style, or in white placed by align.
    TableBuilder& Label(std::string_view name, LabelStyle style, std::optional<TextId> caption = {})
    {
        return Add({.name = name, .role = Role::Label, .caption = caption, .style = style});
    }
    TableBuilder& Label(std::string_view name, LabelAlign align, std::optional<TextId> caption = {})
    {
        return Label(name, LabelStyle{align}, caption);
    }
    TableBuilder& Inert(std::string_view name, LabelStyle style, std::optional<TextId> caption = {})
    {
        return Add({.name = name, .role = Role::InertLabel, .caption = caption, .style = style});
    }
    TableBuilder& Inert(std::string_view name, LabelAlign align, std::optional<TextId> caption = {})
    {
        return Inert(name, LabelStyle{align}, caption);
    }
    template <std::size_t N>
    TableBuilder& AddAll(const ControlNames<N>& names, Role role, int group = -1,
                         std::optional<LabelStyle> style = std::nullopt)
    {
        // Every name in the array gets the same role, group and style; -1 is the group these
        // tables give rows outside any radio group.
        for (std::string_view name : names)
            Add({.name = name, .role = role, .group = group, .style = style});
        return *this;
    }
    TableBuilder& Spin(std::string_view name, ValueRange range, int value, bool showsNumber)
    {
        return Add({.name = name,
                    .role = Role::Spin,
                    .min = range.min,
                    .max = range.max,
                    .value = value,
                    .showsNumber = showsNumber});
    }
    TableBuilder& Slider(std::string_view name, ValueRange range, int value, bool reversed = false)
    {
        return Add({.name = name,
                    .role = Role::Slider,
                    .min = range.min,
                    .max = range.max,
                    .value = value,
                    .reversed = reversed});
    }
    // A spin and a slider that show one level and follow each other.
    TableBuilder& LevelPair(std::string_view spin, std::string_view slider, ValueRange range, int value,
                            bool reversed = false)
    {
        // Both controls get the same range and starting value; the spin always shows its number
        // and only the slider takes the reversed flag.
        return Spin(spin, range, value, true).Slider(slider, range, value, reversed);
    }
    // The controls of the profile actions. Where a skin gets the common preparation its profile
    // buttons are radio group 0 and its command buttons labels, both centred; elsewhere they stay
    // plain buttons. The home page's are not captioned.
    TableBuilder& AddCommon(bool prepared, bool captioned = true)
    {
        using namespace CommonControls;
        // The profile names are added only with the common preparation, as disabled rows ahead of
        // the profile buttons.
        if (prepared)
            AddAll(ProfileNames, Role::Disabled);
        const std::optional<LabelStyle> centred =
            prepared ? std::optional(LabelStyle{LabelAlign::Centre}) : std::nullopt;
        AddAll(Profiles, prepared ? Role::Radio : Role::Button, prepared ? 0 : -1, centred);
        // Prepared command controls become labels so that their captions can be drawn centred like
        // the profile buttons'.
        const Role command = prepared ? Role::Label : Role::Button;
        // clang-format off
        const std::pair<ControlName, TextId> commands[] = {
            {Ok, TextId::Ok},       {Cancel, TextId::Cancel}, {Apply, TextId::Apply},       {Save, TextId::SaveProfile},
            {Load, TextId::LoadProfile}, {Reset, TextId::Reset}, {ResetAll, TextId::ResetAll},
        };
        // clang-format on
        for (const auto& [name, text] : commands)
            Add({.name = name,
                 .role = command,
                 .caption = captioned ? std::optional(text) : std::nullopt,
                 .style = centred});
        return *this;
    }
    // The rows added from here up to Required() are optional controls.
    TableBuilder& Optional(bool optional = true)
    {
        optional_ = optional;
        return *this;
    }
    TableBuilder& Required() { return Optional(false); }
    // Moves the rows out, so a builder is spent after Rows(); a second call returns an empty list.
    std::vector<ControlSpec> Rows() { return std::move(rows_); }

private:
    std::vector<ControlSpec> rows_;
    // Starts false, so every row is required until Optional() is called.
    bool optional_ = false;
};

std::vector<ControlSpec> FrameTable()
{
    using namespace FrameSkin;
    TableBuilder table;
    // The frame prepares the common controls itself and requires them, unlike the pages, which
    // wrap AddCommon in Optional().
    table.Add(PagePosition, Role::Hidden).AddCommon(true);
    const TextId tabCaptions[] = {TextId::HomeTab, TextId::ButtonTab, TextId::AdvancedTab, TextId::CpiLightTab};
    // Keeps the captions and the PageTabs names in step: with four tabs, tab i gets caption i.
    static_assert(std::size(tabCaptions) == PageTabs.size());
    // The tabs are radio group 1 because AddCommon(true) has already put the profile buttons in
    // group 0.
    for (std::size_t tab = 0; tab < PageTabs.size(); ++tab) {
        table.Add({.name = PageTabs[tab],
                   .role = Role::Radio,
                   .group = 1,
                   .caption = tabCaptions[tab],
                   .style = LabelStyle{LabelAlign::Centre, kTabFontSize}});
    }
    table.Add(Minimise, Role::Button).Add(Close, Role::Button).Add(Www, Role::Button).Add(Help, Role::Button);
    table.Label(Language, LabelAlign::Left, TextId::LanguageName);
    table.Add({.name = Version, .role = Role::InertLabel, .style = LabelStyle{LabelAlign::Left, kVersionFontSize}});
    table.Inert(Status, LabelAlign::Left);
    table.Add(Battery, Role::Level).Add(BatteryImage, Role::Picture);
    table.AddAll(ProfileGameMarks, Role::InertLabel, -1, LabelStyle{LabelAlign::Centre});
    return table.Rows();
}

// The button labels' captions are indented by the page, which owns their overlays.
std::vector<ControlSpec> ButtonPageTable()
{
    using namespace ButtonPageSkin;
    TableBuilder table;
    // The page skin may leave out the common controls; Required() switches back before the page's
    // own controls, which must all be present.
    table.Optional().AddCommon(true).Required().AddAll(Buttons, Role::Label).AddAll(ButtonAreas, Role::Area);
    table.Add(MouseImage, Role::Hidden).Label(MacroEdit, LabelAlign::Centre, TextId::MacroEdit);
    table.Add(BreathLightColor, Role::Swatch);
    return table.Rows();
}

std::vector<ControlSpec> AdvancedPageTable()
{
    using namespace AdvancedPageSkin;
    using enum LabelAlign;
    TableBuilder table;
    // Report rates are radio group 1, leaving group 0 to the profile buttons.
    table.Optional().AddCommon(true).Required().AddAll(ReportRates, Role::Radio, 1);
    table.Inert(ReportRateCaption, Left, TextId::ReportRateCaption);
    table.Inert(PowerCaptions[0], Left, TextId::LowerPower);
    table.Inert(PowerCaptions[1], Left, TextId::ModeratePower);
    table.Inert(PowerCaptions[2], Left, TextId::HighPower);
    table.Add(EnhancePointerPrecision, Role::CheckBox);
    table.LevelPair(PointerSpeedSpin, PointerSpeedSlider, kPointerSpeedLevels, 0);
    table.Inert(EnhancePointCaption, Left, TextId::EnhancePointerCaption);
    table.Inert(PointSpeedCaption, Left, TextId::PointerSpeedCaption);
    // A longer double-click time is a slower double click: the slider grows to the left.
    table.LevelPair(DoubleClickSpin, DoubleClickSlider, kDoubleClickLevels, 0, true);
    table.Inert(DoubleClickSpeedCaption, Left, TextId::DoubleClickSpeedCaption);
    // The wheel slider and its spin start at 3, unlike the other level pairs on this page, which
    // start at 0.
    table.LevelPair(ScrollSpeedSpin, ScrollSpeedSlider, kWheelLineLevels, 3);
    table.AddAll(ScrollModes, Role::Radio, 2);
    table.Inert(ScrollSpeedCaption, Left, TextId::ScrollSpeedCaption);
    table.Inert(OnePageCaption, Left, TextId::OnePageCaption);
    table.Slider(PointerTrailSlider, kTrailLengthLevels, kTrailLengthLevels.max).Add(PointerTrails, Role::CheckBox);
    table.Inert(PointVisibilityCaption, Left, TextId::PointerVisibilityCaption);
    table.Inert(DisplayPointTrailsCaption, Left, TextId::PointerTrailsCaption);
    table.Inert(ResetCaption, Left, TextId::DriverReset);
    table.Inert(ResetCaption1, Right, TextId::ResetToFactory);
    return table.Rows();
}

// The CPI spins show the CPI of the step they hold, which their page writes.
std::vector<ControlSpec> CpiPageTable()
{
    using namespace CpiPageSkin;
    using enum LabelAlign;
    TableBuilder table;
    // The CPI page adds its common controls unprepared, as plain buttons outside any group, which
    // frees group 0 for the modes.
    table.Optional().AddCommon(false).Required();
    table.AddAll(Checks, Role::CheckBox).AddAll(Modes, Role::Radio, 0, LabelStyle{Centre});
    table.Inert(ModeCaption, Right, TextId::CpiCaption);
    for (std::size_t j = 0; j < Spins.size(); ++j)
        table.Spin(Spins[j], {0, kMaxCpiIndex}, static_cast<int>(j), false).Add(Colors[j], Role::Swatch);
    table.Add(BreathLightFunc, Role::CheckBox).Add(BreathLightColor, Role::Swatch);
    table.Inert(BreathLightFuncCaption, Left, TextId::CpiIndicatorCaption);
    table.Inert(ColorCaption, Right).AddAll(ColorModeCaptions, Role::InertLabel, -1, LabelStyle{Centre});
    table.AddAll(LightModes, Role::Radio, 1);
    // The brightness slider starts at 0 and its preset radios form group 2; the breathing speed
    // controls below use group 3 the same way.
    table.Slider(Light, {0, kMaxBrightness}, 0).AddAll(LightLevels, Role::Radio, 2);
    table.Inert(BrightnessCaption, Right, TextId::BrightnessCaption);
    table.Slider(BreathSpeed, {0, kMaxBreathSpeed}, 0).AddAll(BreathSpeeds, Role::Radio, 3);
    table.Inert(BreathingCaption, Right, TextId::BreathingCaption);
    return table.Rows();
}

// The message box serves all its buttons in either file; each file offers its own. Its caller
// gives the title and the messages, the message word-wrapped.
std::vector<ControlSpec> MessageBoxTable(bool question)
{
    using namespace MessageBoxSkin;
    TableBuilder table;
    table.Inert(DialogControls::Title, kDialogTitle);
    table.Inert(Message, {.align = LabelAlign::Centre, .fontSize = 12, .wordWrap = true});
    table.Inert(Message2, {.align = LabelAlign::Centre, .fontSize = 10});
    table.Add(DialogControls::Exit, Role::Button);
    // The question file requires Ok and Cancel and may lack NoticeOk, and the notice file is the
    // other way round; the mode set here stays in force for Cancel.
    table.Optional(!question).Label(DialogControls::Ok, kDialogButton, TextId::Ok);
    table.Label(DialogControls::Cancel, kDialogButton, TextId::Cancel);
    table.Optional(question).Label(NoticeOk, kDialogButton, TextId::Ok);
    return table.Rows();
}

// The title, the confirm and cancel controls and the rows of one kind of assignment dialog.
std::vector<ControlSpec> AssignmentTable(TextId title, const std::function<void(TableBuilder&)>& addKind)
{
    using namespace AssignmentControls;
    TableBuilder table;
    table.Inert(DialogControls::Title, kDialogTitle, title);
    table.Label(DialogControls::Ok, kDialogButton, TextId::Ok)
        .Label(DialogControls::Cancel, kDialogButton, TextId::Cancel);
    table.Add(DialogControls::Exit, Role::Button);
    // The dialog's own rows come after the shared confirm controls and are required, because the
    // builder has not been switched to optional yet.
    addKind(table);
    // From here on the rows are optional: PlainOk, PlainCancel and PlainExit may be missing, while
    // Exit above is required.
    table.Optional().Label(PlainOk, kDialogButton, TextId::Ok).Label(PlainCancel, kDialogButton, TextId::Cancel);
    table.Add(PlainExit, Role::Button);
    return table.Rows();
}

void AddRepeatCaption(TableBuilder& table)
{
    table.Inert(AssignmentControls::RepeatCaption, LabelAlign::Right, TextId::Repeat);
}

void AddRepeatFields(TableBuilder& table)
{
    using namespace AssignmentControls;
    table.Add(Speed, Role::Area).Add(Times, Role::Area);
    AddRepeatCaption(table);
    // The hint leaves the font size at the style's default and wraps its words.
    table.Inert(RepeatHintCaption, {.align = LabelAlign::Centre, .wordWrap = true}, TextId::RepeatTimesRangeHint);
}

void AddSingleKeyCaption(TableBuilder& table)
{
    table.Inert(AssignmentControls::SingleKeyCaption, kSkinColouredLeft, TextId::SingleKeyCaption);
}

void AddMacroListCaption(TableBuilder& table)
{
    table.Inert(AssignmentControls::MacroListCaption, kSkinColouredCentre, TextId::MacroDefinitions);
}

std::vector<ControlSpec> ComboTable()
{
    return AssignmentTable(TextId::ComboKey, [](TableBuilder& table) {
        // The None check box comes first, ahead of the modifier check boxes.
        table.Add(CombinationDialogSkin::None, Role::CheckBox).AddAll(CombinationDialogSkin::Modifiers, Role::CheckBox);
        table.Add(CombinationDialogSkin::SingleKey, Role::Area);
        AddSingleKeyCaption(table);
    });
}

std::vector<ControlSpec> MouseRepeatTable()
{
    return AssignmentTable(TextId::MouseClick, [](TableBuilder& table) {
        table.Add(MouseRepeatDialogSkin::Button, Role::Label);
        table.Inert(MouseRepeatDialogSkin::ButtonCaption, LabelAlign::Right, TextId::Button);
        AddRepeatFields(table);
    });
}

std::vector<ControlSpec> KeyboardRepeatTable()
{
    return AssignmentTable(TextId::KeyboardKeys, [](TableBuilder& table) {
        table.Add(KeyboardRepeatDialogSkin::Key, Role::Area);
        AddSingleKeyCaption(table);
        AddRepeatFields(table);
    });
}

std::vector<ControlSpec> MacroManagerTable()
{
    return AssignmentTable(TextId::MacroManager, [](TableBuilder& table) {
        using namespace MacroManagerDialogSkin;
        table.Add(MacroList, Role::Area).Add(KeySequence, Role::Area).Add(LoopCount, Role::Area);
        table.Label(New, kDialogButton, TextId::NewMacro).Label(Delete, kDialogButton, TextId::DeleteMacro);
        // The record control's caption says whether it records.
        table.Add(Record, Role::CheckBox).Add(Delay, Role::CheckBox);
        // LoopTimes is the only row in this dialog given a starting value, 1.
        table.Add({.name = LoopTimes, .role = Role::CheckBox, .value = 1});
        AddMacroListCaption(table);
        table.Inert(KeySequenceCaption, kSkinColouredCentre, TextId::KeySequence);
    });
}

std::vector<ControlSpec> SelectMacroTable()
{
    return AssignmentTable(TextId::MacroSelect, [](TableBuilder& table) {
        // The repeat modes form radio group 0; this dialog has no profile buttons that use it.
        table.Add(MacroSelectDialogSkin::Macro, Role::Label).AddAll(MacroSelectDialogSkin::RepeatModes, Role::Radio, 0);
        AddMacroListCaption(table);
        AddRepeatCaption(table);
    });
}

std::vector<ControlSpec> HomePageTable()
{
    using namespace HomePageSkin;
    TableBuilder table;
    // The home page's common controls are neither prepared nor captioned: plain buttons without
    // any caption.
    table.Optional().AddCommon(false, false).Required();
    table.Inert(GameCaption, LabelAlign::Left, TextId::GameTiedCaption).Add(GameIcon, Role::Picture);
    table.Inert(GameName, LabelAlign::Left);
    table.Label(ChooseRunning, LabelAlign::Centre, TextId::GameChooseRunning);
    table.Label(ChooseFile, LabelAlign::Centre, TextId::GameChooseFile);
    table.Label(ClearGame, LabelAlign::Centre, TextId::GameClear);
    return table.Rows();
}

// Pairs a skin file name with its rows; ControlsOfSkin compares the name exactly.
struct SkinTable {
    std::string_view file;
    std::vector<ControlSpec> controls;
};

const std::vector<SkinTable>& Tables()
{
    // Built on the first call and kept for the rest of the program, so the spans handed out below
    // stay valid; the two message box files get tables that differ only in which buttons are
    // optional.
    static const std::vector<SkinTable> kTables = {
        {FrameSkin::File, FrameTable()},
        {HomePageSkin::File, HomePageTable()},
        {ButtonPageSkin::File, ButtonPageTable()},
        {AdvancedPageSkin::File, AdvancedPageTable()},
        {CpiPageSkin::File, CpiPageTable()},
        {MessageBoxSkin::QuestionFile, MessageBoxTable(true)},
        {MessageBoxSkin::NoticeFile, MessageBoxTable(false)},
        {CombinationDialogSkin::File, ComboTable()},
        {MouseRepeatDialogSkin::File, MouseRepeatTable()},
        {KeyboardRepeatDialogSkin::File, KeyboardRepeatTable()},
        {MacroManagerDialogSkin::File, MacroManagerTable()},
        {MacroSelectDialogSkin::File, SelectMacroTable()},
    };
    return kTables;
}

} // namespace

std::span<const ControlSpec> ControlsOfSkin(std::string_view skinFile)
{
    // A linear search over the twelve tables; the first matching file wins.
    for (const SkinTable& table : Tables()) {
        if (table.file == skinFile)
            return table.controls;
    }
    // An unknown file gives an empty span rather than an error, so the caller finds no controls to
    // set up.
    return {};
}

std::span<const std::string_view> DescribedSkinFiles()
{
    // The names are collected once, in the order of Tables(), and the same vector backs every span
    // returned.
    static const std::vector<std::string_view> kFiles = [] {
        std::vector<std::string_view> names;
        for (const SkinTable& table : Tables())
            names.push_back(table.file);
        return names;
    }();
    return kFiles;
}
