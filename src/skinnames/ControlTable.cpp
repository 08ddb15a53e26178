#include "skinnames/ControlTable.h"

#include "skinnames/DialogSkins.h"
#include "skinnames/MainWindowSkins.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Role = ControlRole;

class TableBuilder {
public:
    TableBuilder& Add(std::string_view name, Role role, std::optional<TextId> caption = {})
    {
        return Push({name, role, -1, 0, 0, caption});
    }
    template <std::size_t N>
    TableBuilder& AddAll(const ControlNames<N>& names, Role role, int group = -1)
    {
        for (std::string_view name : names)
            Push({name, role, group, 0, 0, {}});
        return *this;
    }
    TableBuilder& AddRanged(std::string_view name, Role role, int min, int max)
    {
        return Push({name, role, -1, min, max, {}});
    }
    // The controls of the profile actions. Where a skin gets the common preparation its profile
    // buttons are radio group 0 and its command buttons labels; elsewhere they stay plain buttons.
    // The home page's are not captioned.
    TableBuilder& AddCommon(bool prepared, bool captioned = true)
    {
        using namespace CommonControls;
        if (prepared)
            AddAll(ProfileNames, Role::Disabled);
        AddAll(Profiles, prepared ? Role::Radio : Role::Button, prepared ? 0 : -1);
        const Role command = prepared ? Role::Label : Role::Button;
        const std::pair<ControlName, TextId> commands[] = {
            {Ok, TextId::Ok},       {Cancel, TextId::Cancel}, {Apply, TextId::Apply},       {Save, TextId::SaveProfile},
            {Load, TextId::LoadProfile}, {Reset, TextId::Reset}, {ResetAll, TextId::ResetAll},
        };
        for (const auto& [name, text] : commands)
            Add(name, command, captioned ? std::optional<TextId>(text) : std::nullopt);
        return *this;
    }
    // The rows added from here up to Required() are optional controls.
    TableBuilder& Optional(bool optional = true)
    {
        optional_ = optional;
        return *this;
    }
    TableBuilder& Required() { return Optional(false); }
    std::vector<ControlSpec> Rows() { return std::move(rows_); }

private:
    TableBuilder& Push(ControlSpec row)
    {
        row.optional = optional_;
        rows_.push_back(row);
        return *this;
    }

    std::vector<ControlSpec> rows_;
    bool optional_ = false;
};

std::vector<ControlSpec> FrameTable()
{
    using namespace FrameSkin;
    TableBuilder table;
    table.Add(PagePosition, Role::Hidden).AddCommon(true).AddAll(PageTabs, Role::Radio, 1);
    const TextId tabCaptions[] = {TextId::HomeTab, TextId::ButtonTab, TextId::AdvancedTab, TextId::CpiLightTab};
    std::vector<ControlSpec> rows = table.Rows();
    for (ControlSpec& row : rows) {
        const auto tab = std::ranges::find(PageTabs, row.name);
        if (tab != PageTabs.end())
            row.caption = tabCaptions[tab - PageTabs.begin()];
    }
    TableBuilder rest;
    rest.Add(Minimise, Role::Button).Add(Close, Role::Button).Add(Www, Role::Button).Add(Help, Role::Button);
    rest.Add(Language, Role::Label, TextId::LanguageName).Add(Version, Role::InertLabel);
    rest.Add(Status, Role::InertLabel);
    rest.Add(Battery, Role::Level).Add(BatteryImage, Role::Picture);
    rest.AddAll(ProfileGameMarks, Role::InertLabel);
    for (const ControlSpec& row : rest.Rows())
        rows.push_back(row);
    return rows;
}

std::vector<ControlSpec> ButtonPageTable()
{
    using namespace ButtonPageSkin;
    TableBuilder table;
    table.Optional().AddCommon(true).Required().AddAll(Buttons, Role::Label).AddAll(ButtonAreas, Role::Area);
    table.Add(MouseImage, Role::Hidden).Add(MacroEdit, Role::Label, TextId::MacroEdit);
    table.Add(BreathLightColor, Role::Swatch);
    return table.Rows();
}

std::vector<ControlSpec> AdvancedPageTable()
{
    using namespace AdvancedPageSkin;
    TableBuilder table;
    table.Optional().AddCommon(true).Required().AddAll(ReportRates, Role::Radio, 1);
    table.Add(ReportRateCaption, Role::InertLabel, TextId::ReportRateCaption);
    table.Add(PowerCaptions[0], Role::InertLabel, TextId::LowerPower);
    table.Add(PowerCaptions[1], Role::InertLabel, TextId::ModeratePower);
    table.Add(PowerCaptions[2], Role::InertLabel, TextId::HighPower);
    table.Add(EnhancePointerPrecision, Role::CheckBox);
    table.AddRanged(PointerSpeedSpin, Role::Spin, -5, 5).AddRanged(PointerSpeedSlider, Role::Slider, -5, 5);
    table.Add(EnhancePointCaption, Role::InertLabel, TextId::EnhancePointerCaption);
    table.Add(PointSpeedCaption, Role::InertLabel, TextId::PointerSpeedCaption);
    table.AddRanged(DoubleClickSpin, Role::Spin, 0, 10).AddRanged(DoubleClickSlider, Role::Slider, 0, 10);
    table.Add(DoubleClickSpeedCaption, Role::InertLabel, TextId::DoubleClickSpeedCaption);
    table.AddRanged(ScrollSpeedSpin, Role::Spin, 1, 10).AddRanged(ScrollSpeedSlider, Role::Slider, 1, 10);
    table.AddAll(ScrollModes, Role::Radio, 2);
    table.Add(ScrollSpeedCaption, Role::InertLabel, TextId::ScrollSpeedCaption);
    table.Add(OnePageCaption, Role::InertLabel, TextId::OnePageCaption);
    table.AddRanged(PointerTrailSlider, Role::Slider, 1, 6).Add(PointerTrails, Role::CheckBox);
    table.Add(PointVisibilityCaption, Role::InertLabel, TextId::PointerVisibilityCaption);
    table.Add(DisplayPointTrailsCaption, Role::InertLabel, TextId::PointerTrailsCaption);
    table.Add(ResetCaption, Role::InertLabel, TextId::DriverReset);
    table.Add(ResetCaption1, Role::InertLabel, TextId::ResetToFactory);
    return table.Rows();
}

std::vector<ControlSpec> CpiPageTable()
{
    using namespace CpiPageSkin;
    TableBuilder table;
    table.Optional().AddCommon(false).Required();
    table.AddAll(Checks, Role::CheckBox).AddAll(Modes, Role::Radio, 0);
    table.Add(ModeCaption, Role::InertLabel, TextId::CpiCaption);
    for (std::size_t j = 0; j < Spins.size(); ++j)
        table.AddRanged(Spins[j], Role::Spin, 0, 5).Add(Colors[j], Role::Swatch);
    table.Add(BreathLightFunc, Role::CheckBox).Add(BreathLightColor, Role::Swatch);
    table.Add(BreathLightFuncCaption, Role::InertLabel, TextId::CpiIndicatorCaption);
    table.Add(ColorCaption, Role::InertLabel).AddAll(ColorModeCaptions, Role::InertLabel);
    table.AddAll(LightModes, Role::Radio, 1);
    table.AddRanged(Light, Role::Slider, 0, 3).AddAll(LightLevels, Role::Radio, 2);
    table.Add(BrightnessCaption, Role::InertLabel, TextId::BrightnessCaption);
    table.AddRanged(BreathSpeed, Role::Slider, 0, 3).AddAll(BreathSpeeds, Role::Radio, 3);
    table.Add(BreathingCaption, Role::InertLabel, TextId::BreathingCaption);
    return table.Rows();
}

// The message box serves all its buttons in either file; each file offers its own.
std::vector<ControlSpec> MessageBoxTable(bool question)
{
    using namespace MessageBoxSkin;
    TableBuilder table;
    table.Add(DialogControls::Title, Role::InertLabel).Add(Message, Role::InertLabel).Add(Message2, Role::InertLabel);
    table.Add(DialogControls::Exit, Role::Button);
    table.Optional(!question).Add(DialogControls::Ok, Role::Label, TextId::Ok);
    table.Add(DialogControls::Cancel, Role::Label, TextId::Cancel);
    table.Optional(question).Add(NoticeOk, Role::Label, TextId::Ok);
    return table.Rows();
}

// The title, the confirm and cancel controls and the rows of one kind of assignment dialog.
std::vector<ControlSpec> AssignmentTable(TextId title, const std::function<void(TableBuilder&)>& addKind)
{
    using namespace AssignmentControls;
    TableBuilder table;
    table.Add(DialogControls::Title, Role::InertLabel, title);
    table.Add(DialogControls::Ok, Role::Label, TextId::Ok).Add(DialogControls::Cancel, Role::Label, TextId::Cancel);
    table.Add(DialogControls::Exit, Role::Button);
    addKind(table);
    table.Optional().Add(PlainOk, Role::Label, TextId::Ok).Add(PlainCancel, Role::Label, TextId::Cancel);
    table.Add(PlainExit, Role::Button);
    return table.Rows();
}

void AddRepeatFields(TableBuilder& table)
{
    using namespace AssignmentControls;
    table.Add(Speed, Role::Area).Add(Times, Role::Area);
    table.Add(RepeatCaption, Role::InertLabel, TextId::Repeat);
    table.Add(RepeatHintCaption, Role::InertLabel, TextId::RepeatTimesRangeHint);
}

std::vector<ControlSpec> ComboTable()
{
    return AssignmentTable(TextId::ComboKey, [](TableBuilder& table) {
        table.Add(CombinationDialogSkin::None, Role::CheckBox).AddAll(CombinationDialogSkin::Modifiers, Role::CheckBox);
        table.Add(CombinationDialogSkin::SingleKey, Role::Area);
        table.Add(AssignmentControls::SingleKeyCaption, Role::InertLabel, TextId::SingleKeyCaption);
    });
}

std::vector<ControlSpec> MouseRepeatTable()
{
    return AssignmentTable(TextId::MouseClick, [](TableBuilder& table) {
        table.Add(MouseRepeatDialogSkin::Button, Role::Label);
        table.Add(MouseRepeatDialogSkin::ButtonCaption, Role::InertLabel, TextId::Button);
        AddRepeatFields(table);
    });
}

std::vector<ControlSpec> KeyboardRepeatTable()
{
    return AssignmentTable(TextId::KeyboardKeys, [](TableBuilder& table) {
        table.Add(KeyboardRepeatDialogSkin::Key, Role::Area);
        table.Add(AssignmentControls::SingleKeyCaption, Role::InertLabel, TextId::SingleKeyCaption);
        AddRepeatFields(table);
    });
}

std::vector<ControlSpec> MacroManagerTable()
{
    return AssignmentTable(TextId::MacroManager, [](TableBuilder& table) {
        using namespace MacroManagerDialogSkin;
        table.Add(MacroList, Role::Area).Add(KeySequence, Role::Area).Add(LoopCount, Role::Area);
        table.Add(New, Role::Label, TextId::NewMacro).Add(Delete, Role::Label, TextId::DeleteMacro);
        // The record control's caption says whether it records.
        table.Add(Record, Role::CheckBox).Add(Delay, Role::CheckBox).Add(LoopTimes, Role::CheckBox);
        table.Add(AssignmentControls::MacroListCaption, Role::InertLabel, TextId::MacroDefinitions);
        table.Add(KeySequenceCaption, Role::InertLabel, TextId::KeySequence);
    });
}

std::vector<ControlSpec> SelectMacroTable()
{
    return AssignmentTable(TextId::MacroSelect, [](TableBuilder& table) {
        table.Add(MacroSelectDialogSkin::Macro, Role::Label).AddAll(MacroSelectDialogSkin::RepeatModes, Role::Radio, 0);
        table.Add(AssignmentControls::MacroListCaption, Role::InertLabel, TextId::MacroDefinitions);
        table.Add(AssignmentControls::RepeatCaption, Role::InertLabel, TextId::Repeat);
    });
}

std::vector<ControlSpec> HomePageTable()
{
    using namespace HomePageSkin;
    TableBuilder table;
    table.Optional().AddCommon(false, false).Required();
    table.Add(GameCaption, Role::InertLabel, TextId::GameTiedCaption).Add(GameIcon, Role::Hidden);
    table.Add(GameName, Role::InertLabel);
    table.Add(ChooseRunning, Role::Label, TextId::GameChooseRunning).Add(ChooseFile, Role::Label, TextId::GameChooseFile);
    table.Add(ClearGame, Role::Label, TextId::GameClear);
    return table.Rows();
}

struct SkinTable {
    std::string_view file;
    std::vector<ControlSpec> controls;
};

const std::vector<SkinTable>& Tables()
{
    static const std::vector<SkinTable> tables = {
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
    return tables;
}

} // namespace

std::span<const ControlSpec> ControlsOfSkin(std::string_view skinFile)
{
    for (const SkinTable& table : Tables()) {
        if (table.file == skinFile)
            return table.controls;
    }
    return {};
}

std::span<const std::string_view> DescribedSkinFiles()
{
    static const std::vector<std::string_view> files = [] {
        std::vector<std::string_view> names;
        for (const SkinTable& table : Tables())
            names.push_back(table.file);
        return names;
    }();
    return files;
}
