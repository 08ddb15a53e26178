/*
 * Prints profile and button records as "name: value" lines, with names that follow the struct
 * fields. Nested fields carry a prefix, such as "ButtonSlots[3].Action.Kind". Helpers turn key
 * indexes into labels, UTF-16 text into quoted UTF-8, and numbers into fixed-width hex.
 */
#include "RecordPrinter.h"

#include "CliSupport.h"

#include "profiles/FunctionTemplates.h"

#include <algorithm>
#include <cstdio>

namespace {

// Pads with zeros to the given digits, with a leading 0x. For example, Hex(10, 2) gives "0x0A" and
// Hex(0x1234, 4) gives "0x1234"; a wider value keeps all its digits.
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string Quoted(std::u16string_view text)
{
    std::string quoted(1, '"');
    return quoted.append(ToUtf8(text)).append(1, '"');
}

// A key with no label shows as "#" and its index, for example "#57".
std::string KeyText(unsigned keyIndex)
{
    const std::string label = KeyLabel(keyIndex);
    return label.empty() ? std::string(1, '#').append(std::to_string(keyIndex)) : label;
}

// A key combination keeps the flags of its dialog in the label bytes.
std::string LabelText(const ButtonRecord& button)
{
    // A combination prints its five flag bytes as numbers, such as "None 0, Ctrl 1, Shift 0, Alt
    // 0, Win 0", instead of a quoted label.
    if (button.Action.KindGroup() != FunctionKind::ComboKey)
        return Quoted(button.Label.Get());
    const char* const flags[] = {"None", "Ctrl", "Shift", "Alt", "Win"};
    std::string text;
    for (int i = 0; i < 5; ++i)
        text += std::string(i ? ", " : "") + flags[i] + " " + std::to_string(button.Label.bytes[i]);
    return text;
}

std::string EventsText(const ButtonAction& action)
{
    std::string text;
    // The count is clamped to kMaxEventCount, so a larger stored count never reads past the Events
    // array.
    const std::size_t count = std::min<std::size_t>(action.EventCount, kMaxEventCount);
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? ", " : "") + KeyText(action.Events[i]) + (action.IsPress(i) ? " P" : " R");
    return text;
}

void Line(std::ostream& out, const std::string& name, const std::string& value)
{
    out << name << ": " << value << '\n';
}

// Lets numeric fields of any integer width share one printing path.
void Line(std::ostream& out, const std::string& name, long value)
{
    Line(out, name, std::to_string(value));
}

} // namespace

void PrintButtonRecord(std::ostream& out, const std::string& prefix, const ButtonRecord& button)
{
    const ButtonAction& a = button.Action;
    Line(out, prefix + "Label", LabelText(button));
    Line(out, prefix + "RepeatCount", button.RepeatCount);
    Line(out, prefix + "DelayOn", button.DelayOn);
    Line(out, prefix + "RepeatMode1", button.RepeatMode1);
    Line(out, prefix + "RepeatMode2", button.RepeatMode2);
    Line(out, prefix + "RepeatMode3", button.RepeatMode3);
    const std::string action = prefix + "Action.";
    Line(out, action + "Kind", a.Kind);
    const std::string_view caption = FunctionCaption(a.FunctionId);
    // The caption is added in parentheses only when FunctionCaption knows the id.
    Line(out, action + "FunctionId",
         std::to_string(a.FunctionId) + (caption.empty() ? "" : " (" + std::string(caption) + ")"));
    // Zero prints plain; any other key prints with its label, for example "30 (#30)" when that key
    // has none.
    Line(out, action + "SingleKey",
         a.SingleKey ? std::to_string(a.SingleKey) + " (" + KeyText(a.SingleKey) + ")" : "0");
    Line(out, action + "ButtonIndex", a.ButtonIndex);
    Line(out, action + "EventCount", a.EventCount);
    Line(out, action + "CheckByte", Hex(a.CheckByte, 2));
    std::string mask;
    // Prints the five mask bytes as two hex digits each with 0x dropped, for example "0A 00 FF 00
    // 00".
    for (int i = 0; i < 5; ++i)
        mask.append(i ? " " : "").append(Hex(a.PressMask[i], 2).substr(2));
    Line(out, action + "PressMask", mask);
    Line(out, action + "Events", EventsText(a));
}

void PrintProfileRecord(std::ostream& out, const ProfileRecord& p)
{
    Line(out, "ProfileName", Quoted(p.ProfileName.Get()));
    Line(out, "GameExePath", Quoted(p.GameExePath.Get()));
    for (std::size_t k = 0; k < kButtonCount; ++k)
        PrintButtonRecord(out, "ButtonSlots[" + std::to_string(k) + "].", p.ButtonSlots[k]);
    Line(out, "ReportRate", p.ReportRate);
    Line(out, "CurrentCpiLevel", p.CurrentCpiLevel);
    Line(out, "MotionWakeup", p.MotionWakeup);
    Line(out, "BatteryLowLevel", p.BatteryLowLevel);
    Line(out, "LightMode", p.LightMode);
    Line(out, "BreathSpeed", p.BreathSpeed);
    Line(out, "Brightness", p.Brightness);
    Line(out, "ProfileColor",
         std::to_string(p.ProfileColor[0]) + " " + std::to_string(p.ProfileColor[1]) + " "
             + std::to_string(p.ProfileColor[2]));
    for (std::size_t j = 0; j < kCpiLevelCount; ++j) {
        const std::string level = "CpiLevels[" + std::to_string(j) + "].";
        const CpiLevel& c = p.CpiLevels[j];
        Line(out, level + "Enabled", c.Enabled);
        Line(out, level + "R", c.R);
        Line(out, level + "G", c.G);
        Line(out, level + "B", c.B);
        Line(out, level + "CpiIndex", c.CpiIndex);
    }
    Line(out, "PointerSpeed", p.PointerSpeed.Get());
    Line(out, "EnhancePointerPrecision", p.EnhancePointerPrecision);
    Line(out, "DoubleClickTime", p.DoubleClickTime.Get());
    Line(out, "WheelScrollLines", p.WheelScrollLines.Get());
    Line(out, "ScrollOnePage", p.ScrollOnePage);
    Line(out, "PointerTrailLength", p.PointerTrailLength.Get());
    Line(out, "PointerTrails", p.PointerTrails);
    // The checksum is printed as stored; it is not recomputed here.
    Line(out, "Checksum", Hex(p.Checksum.Get(), 4));
}
