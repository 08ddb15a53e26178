// A working profile file of any bytes, loaded and then turned into everything a profile becomes:
// the receiver's commands and the pointer settings. A file of the right size gets a correct
// checksum first, so that the fuzzer reaches the record's fields instead of the checksum test.
#include "FuzzSupport.h"

#include "device/ApplyPointerSettings.h"
#include "device/ProfileCommands.h"
#include "platform/RecordingPointerSettings.h"
#include "profiles/FunctionTemplates.h"
#include "profiles/KeyTables.h"
#include "profiles/ProfileFiles.h"

#include <cstring>
#include <vector>

namespace {

// Works on a copy so the input is left as the fuzzer gave it; inputs of any other size are written
// unchanged and exercise the load failure.
std::vector<std::uint8_t> WithChecksum(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size == sizeof(ProfileRecord)) {
        ProfileRecord record;
        // The bytes are copied into a real record, not cast, so ProfileChecksum receives a
        // properly aligned object.
        std::memcpy(&record, bytes.data(), sizeof record);
        const std::uint16_t sum = ProfileChecksum(record);
        // The sum is stored low byte first, right after the span it covers.
        bytes[kProfileChecksumSpan] = static_cast<std::uint8_t>(sum & 0xFF);
        bytes[kProfileChecksumSpan + 1] = static_cast<std::uint8_t>(sum >> 8);
    }
    return bytes;
}

// Each check requires the first byte of a command to be its command code, whatever the record
// holds. A button yields at least one command and at most one plus the header and event bytes
// packed four to a command, with (n + 3) / 4 rounding up. The results of FunctionCaption and
// KeyIndexName are discarded; they are called so that out-of-range ids and key indices from the
// file are read under the fuzzer.
void CheckCommands(const ProfileRecord& profile)
{
    for (int level = 0; level < static_cast<int>(kCpiLevelCount); ++level)
        for (CpiIndicator mode : {CpiIndicator::ProfileColor, CpiIndicator::LevelColors})
            FUZZ_CHECK(CpiLevelCommandFor(profile, level, mode)[0] == ByteOf(CommandCode::CpiLevelCommand));
    FUZZ_CHECK(LightingCommandFor(profile)[0] == ByteOf(CommandCode::LightingCommand));
    for (int button = 0; button < static_cast<int>(kButtonCount); ++button) {
        const std::vector<Command> commands = ButtonCommandsFor(profile, button);
        FUZZ_CHECK(!commands.empty() && commands.size() <= 1 + (kButtonDataHeader + kMaxEventCount + 3) / 4);
        const ButtonAction& action = profile.ButtonSlots[button].Action;
        FunctionCaption(action.FunctionId);
        for (std::size_t e = 0; e < action.EventCount; ++e)
            KeyIndexName(action.Events[e]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path user = ScratchFolder() / "user";
    std::error_code error;
    std::filesystem::remove_all(user, error);
    // The same bytes go to the slot 1 file and to a separate import file, so loading and importing
    // see identical input.
    const std::vector<std::uint8_t> bytes = WithChecksum(data, size);
    WriteScratchFile(ProfileFileName(user, 1), bytes);
    WriteScratchFile(user / "import.pro", bytes);

    ProfileSet set;
    AppSettings settings;
    settings.CurrentProfile = 1;
    // Because the checksum was fixed above, a file of the right size is valid as far as loading is
    // concerned, and only size decides the outcome.
    const bool good = size == sizeof(ProfileRecord);
    const std::vector<FileProblem> problems = LoadProfiles(set, settings, user, 1);
    FUZZ_CHECK(problems.size() == (good ? 0u : 1u));
    // A wrong-sized file gives exactly one problem, of kind SetAside, and leaves slot 1 holding
    // the factory profile.
    FUZZ_CHECK(good || problems[0].kind == FileProblem::SetAside);
    FUZZ_CHECK(ImportProfile(set, user / "import.pro") == good);
    const ProfileRecord factory = FactoryProfile(1);
    FUZZ_CHECK(good || std::memcmp(&set.Profiles[1], &factory, sizeof factory) == 0);
    // Whether the file loaded or not, slot 1 must turn into commands and pointer settings without
    // failing a check.
    CheckCommands(set.Profiles[1]);
    RecordingPointerSettings desktop;
    ApplyPointerSettings(set.Profiles[1], desktop);
    return 0;
}
