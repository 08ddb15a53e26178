// quilbra-kernel-macro-profile DIR: writes the five profile files into the user folder DIR with
// factory contents, but for a macro of the most events a button holds (40) on button 3 of
// profile 1: 20 keys A..T, each pressed and released. Its write is the longest a button takes.

#include "profiles/FunctionTemplates.h"
#include "profiles/ProfileFiles.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: quilbra-kernel-macro-profile DIR\n";
        return 2;
    }
    ProfileSet set;
    ResetProfiles(set, -1);
    ButtonAction& macro = set.Profiles[0].ButtonSlots[2].Action;
    macro = kFunctionTemplates[kMacroTemplateRow].Action;
    macro.EventCount = kMaxEventCount;
    macro.CheckByte = CheckByteFor(macro.EventCount);
    for (std::size_t i = 0; i < kMaxEventCount; ++i) {
        macro.Events[i] = static_cast<std::uint8_t>(1 + i / 2); // key indexes 1..20: A..T
        macro.SetPress(i, i % 2 == 0);
    }
    if (!SaveProfiles(set, argv[1], -1).empty()) {
        std::cerr << "quilbra-kernel-macro-profile: cannot write the profiles into " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
