#pragma once

#include "dialogs/MacroStore.h"
#include "profiles/AdditiveChecksum.h"
#include "profiles/FunctionTemplates.h"
#include "support/TempFolder.h"

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

// Events of a macro: code and whether it is a press.
using MacroEvents = std::vector<std::pair<std::uint8_t, bool>>;

// A macro as the manager stores it: named, one loop of three, delay on, the first repeat mode.
inline ButtonRecord MacroRecord(std::u16string_view name, const MacroEvents& events)
{
    ButtonRecord record;
    std::memset(&record, 0, sizeof record);
    record.Label.Set(name);
    record.RepeatCount = 3;
    record.DelayOn = 1;
    record.RepeatMode1 = 1;
    record.Action = kFunctionTemplates[kMacroTemplateRow].Action;
    record.Action.EventCount = static_cast<std::uint8_t>(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        record.Action.Events[i] = events[i].first;
        record.Action.SetPress(i, events[i].second);
    }
    return record;
}

inline MacroEvents EventsOf(const ButtonAction& action)
{
    MacroEvents events;
    for (std::size_t i = 0; i < action.EventCount; ++i)
        events.emplace_back(action.Events[i], action.IsPress(i));
    return events;
}

// A good macro file in the user folder holding macros in order.
inline void WriteMacroFile(const std::filesystem::path& userData, const std::vector<ButtonRecord>& macros)
{
    MacroImage image;
    std::memset(&image, 0, sizeof image);
    image.Count.Set(static_cast<std::uint16_t>(macros.size()));
    std::size_t r = 0;
    for (const ButtonRecord& macro : macros)
        image.Records[r++] = macro;
    image.Checksum.Set(AdditiveChecksum(reinterpret_cast<const std::uint8_t*>(&image), kMacroChecksumSpan));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&image);
    WriteBytes(MacroFileName(userData), std::vector<std::uint8_t>(bytes, bytes + sizeof image));
}
