// A macro file of any bytes, loaded into the store, edited as the macro manager does, saved
// and loaded again, and each macro assigned to a button and turned into the receiver's
// commands. A file of the right size gets a correct checksum first.
#include "FuzzSupport.h"

#include "device/ProfileCommands.h"
#include "dialogs/MacroStore.h"
#include "profiles/AdditiveChecksum.h"
#include "profiles/KeyTables.h"
#include "profiles/ProfileSet.h"

#include <cstring>
#include <vector>

namespace {

std::vector<std::uint8_t> WithChecksum(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size == sizeof(MacroImage)) {
        const std::uint16_t sum = AdditiveChecksum(bytes.data(), kMacroChecksumSpan);
        bytes[kMacroChecksumSpan] = static_cast<std::uint8_t>(sum & 0xFF);
        bytes[kMacroChecksumSpan + 1] = static_cast<std::uint8_t>(sum >> 8);
    }
    return bytes;
}

void CheckMacros(const MacroStore& store)
{
    FUZZ_CHECK(store.Count() >= 0 && store.Count() <= static_cast<int>(kMaxMacros));
    ProfileRecord profile = FactoryProfile(0);
    for (int r = 0; r < store.Count(); ++r) {
        const std::u16string label = store.Label(r);
        FUZZ_CHECK(label.size() <= kMaxMacroNameUnits);
        const int found = store.FindMacroByName(label);
        FUZZ_CHECK(found >= 0 && found <= r);
        const ButtonRecord& macro = store.Macro(r);
        FUZZ_CHECK(macro.Action.EventCount <= kMaxMacroEvents);
        profile.ButtonSlots[r % kButtonCount] = macro;
        FUZZ_CHECK(!ButtonCommandsFor(profile, r % static_cast<int>(kButtonCount)).empty());
        for (std::size_t e = 0; e < macro.Action.EventCount; ++e)
            KeyIndexName(macro.Action.Events[e]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path user = ScratchFolder() / "user";
    std::error_code error;
    std::filesystem::remove_all(user, error);
    WriteScratchFile(MacroFileName(user), WithChecksum(data, size));

    MacroStore store(user);
    // A file of the wrong size or count is set aside; nothing else can be wrong with it here.
    const std::optional<FileProblem> problem = store.LoadMacros(true);
    FUZZ_CHECK(!problem || problem->kind == FileProblem::SetAside);
    CheckMacros(store);

    const int count = store.Count();
    if (count > 0) {
        store.WorkingRecord = store.Macro(count - 1);
        store.RenameMacro(count - 1, u"a name longer than fifteen units");
        FUZZ_CHECK(store.Label(count - 1) == u"a name longer t");
        FUZZ_CHECK(store.DeleteMacro(0, count - 1) == (count == 1 ? -1 : count - 2));
    }
    const int added = store.AddMacro();
    FUZZ_CHECK(added == (store.Count() - 1) || (added == -1 && store.Count() == static_cast<int>(kMaxMacros)));
    FUZZ_CHECK(store.SaveMacros());

    const MacroImage saved = store.Image();
    MacroStore reloaded(user);
    FUZZ_CHECK(!reloaded.LoadMacros(false));
    FUZZ_CHECK(std::memcmp(&reloaded.Image(), &saved, sizeof saved) == 0);
    CheckMacros(reloaded);
    return 0;
}
