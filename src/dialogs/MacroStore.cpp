/*
 * Keeps the macro library as one fixed-size binary image that is read and written whole: a count
 * word, kMaxMacros records and an additive checksum over the bytes before it. LoadMacros reads the
 * file into a scratch image and lets ResolveWorkingFile decide whether to take it, clear the store
 * or write a fresh file. It then clamps each action and tells the observer. Edits pass through
 * WorkingRecord: AddMacro, RenameMacro and StoreMacro copy it into a slot, and DeleteMacro shifts
 * later records down. Each of them reports the list change to the observer before touching the
 * image, and nothing reaches the disk until SaveMacros.
 */
#include "dialogs/MacroStore.h"

#include "profiles/AdditiveChecksum.h"
#include "profiles/AtomicFile.h"
#include "profiles/ChecksummedFile.h"
#include "profiles/FunctionTemplates.h"
#include "profiles/ProfileLimits.h"
#include "profiles/WorkingFile.h"

#include <cstring>
#include <span>

namespace {

std::u16string FirstUnits(const std::u16string& text, std::size_t units)
{
    // substr caps the label at units code units; a shorter label comes back whole.
    return text.substr(0, units);
}

bool InRange(int index, int count)
{
    return index >= 0 && index < count;
}

struct MacroFileCheck {
    ChecksummedFileCheck file;
    bool countValid = false;
};

MacroFileCheck CheckMacroFile(const std::filesystem::path& path, MacroImage& read)
{
    // The file's bytes land straight on the struct, whose layout the header's static_asserts fix
    // at 8804 bytes.
    MacroFileCheck check{ReadChecksummedFile(path, std::span(reinterpret_cast<std::uint8_t*>(&read), sizeof read))};
    // The count is checked apart from the checksum: a file with a correct checksum can still
    // claim, say, 150 records, which would send every loop over Count() past the end of Records.
    check.countValid = read.Count.Get() <= kMaxMacros;
    return check;
}

} // namespace

std::filesystem::path MacroFileName(const std::filesystem::path& userData)
{
    return userData / "config" / "macro.qel";
}

std::optional<std::string> ReadMacroFile(const std::filesystem::path& path, MacroImage& image)
{
    MacroImage read;
    const MacroFileCheck check = CheckMacroFile(path, read);
    if (check.file.status != ChecksummedFileCheck::Good)
        return check.file.Describe();
    // For a count of 150 this gives "macro count 150 is above 100".
    if (read.Count.Get() > kMaxMacros)
        return "macro count " + std::to_string(read.Count.Get()) + " is above " + std::to_string(kMaxMacros);
    // image is written only after both checks pass; on failure the caller's image keeps its old
    // contents.
    image = read;
    return std::nullopt;
}

MacroStore::MacroStore(std::filesystem::path userData) : userData_(std::move(userData)) {}

std::u16string MacroStore::Label(int index) const
{
    return FirstUnits(image_.Records[index].Label.Get(), kMaxMacroNameUnits);
}

std::vector<std::u16string> MacroStore::Labels() const
{
    std::vector<std::u16string> result;
    for (int r = 0; r < Count(); ++r)
        result.push_back(Label(r));
    return result;
}

std::uint16_t MacroStore::ComputeMacroChecksum() const
{
    // The span of 8802 bytes covers the count and all 100 record slots, used or not, but not the
    // checksum word itself.
    return AdditiveChecksum(reinterpret_cast<const std::uint8_t*>(&image_), kMacroChecksumSpan);
}

std::optional<FileProblem> MacroStore::LoadMacros(bool fillList)
{
    const std::filesystem::path path = MacroFileName(userData_);
    MacroImage read;
    const MacroFileCheck check = CheckMacroFile(path, read);
    // ResolveWorkingFile turns the read outcome and the count check into three answers: whether to
    // take the data, whether to write a fresh file, and what problem to report.
    const WorkingFileLoad load = ResolveWorkingFile(path, check.file, check.countValid);
    if (load.good) {
        image_ = read;
    } else {
        // A zeroed image has a count of 0, so a rejected file leaves an empty store.
        std::memset(&image_, 0, sizeof image_);
        // The fresh file is the zeroed image; SaveMacros gives it a checksum, and its write result
        // is not looked at here.
        if (load.writeFactory)
            SaveMacros();
    }
    for (int r = 0; r < Count(); ++r)
        ApplyActionLimits(image_.Records[r].Action);
    if (!fillList)
        return load.problem;
    // Only the sixteenth unit is forced to end the name; the bytes after a shorter name stay.
    for (int r = 0; r < Count(); ++r) {
        // Bytes 30 and 31 are the two bytes of unit index 15, the sixteenth UTF-16 unit, just
        // after the longest allowed name of 15 units.
        auto& label = image_.Records[r].Label.bytes;
        label[2 * kMaxMacroNameUnits] = label[2 * kMaxMacroNameUnits + 1] = 0;
    }
    // The observer gets the whole label list only on a load that fills the list.
    if (observer_)
        observer_->MacroListReset(Labels());
    return load.problem;
}

FileWriteResult MacroStore::SaveMacros()
{
    std::error_code error;
    // A failure to create the folder is ignored here; the write below then fails and reports it.
    std::filesystem::create_directories(MacroFileName(userData_).parent_path(), error);
    // The checksum is computed just before writing, so it covers every edit made since the load.
    image_.Checksum.Set(ComputeMacroChecksum());
    return WriteFileAtomically(MacroFileName(userData_),
                               std::span(reinterpret_cast<const std::uint8_t*>(&image_), sizeof image_));
}

void MacroStore::ResetWorkingMacro()
{
    // Zeroing also clears the label, which is why a new macro is unnamed.
    std::memset(&WorkingRecord, 0, sizeof WorkingRecord);
    WorkingRecord.Action = kFunctionTemplates[kMacroTemplateRow].Action;
    WorkingRecord.RepeatMode1 = 1;
    WorkingRecord.DelayOn = 1;
    WorkingRecord.RepeatCount = 1;
}

int MacroStore::AddMacro()
{
    // This keeps Count() at or below 100, the size of Records.
    if (Count() >= static_cast<int>(kMaxMacros))
        return -1;
    // The view gets an empty entry first; StoreMacro's MacroLabelChanged then fills in its label.
    if (observer_)
        observer_->MacroAppended();
    ResetWorkingMacro();
    const int index = Count();
    // The count must grow before StoreMacro, which rejects index == Count().
    image_.Count.Set(static_cast<std::uint16_t>(index + 1));
    StoreMacro(index);
    return index;
}

bool MacroStore::StoreMacro(int index)
{
    if (!InRange(index, Count()))
        return false;
    // The observer receives the label trimmed to 15 units, the same form Label() returns.
    if (observer_)
        observer_->MacroLabelChanged(index, FirstUnits(WorkingRecord.Label.Get(), kMaxMacroNameUnits));
    image_.Records[index] = WorkingRecord;
    return true;
}

bool MacroStore::RenameMacro(int index, std::u16string_view name)
{
    if (!InRange(index, Count()) || name.empty())
        return false;
    // Only the first 15 units of name are kept; an empty name was refused above.
    WorkingRecord.Label.Set(name.substr(0, kMaxMacroNameUnits));
    return StoreMacro(index);
}

int MacroStore::DeleteMacro(int index, int selected)
{
    const int before = Count();
    if (!InRange(index, before))
        return selected;
    if (observer_)
        observer_->MacroRemoved(index);
    // The slot that falls out of use keeps its bytes; they still count in the checksum.
    std::memmove(&image_.Records[index], &image_.Records[index + 1],
                 sizeof(ButtonRecord) * static_cast<std::size_t>(before - 1 - index));
    // With before 5 and index 1, the move above shifts records 2 to 4 down by one slot (5-1-1 = 3
    // records); deleting the last record moves none.
    const int after = before - 1;
    image_.Count.Set(static_cast<std::uint16_t>(after));
    if (after == 0)
        return -1;
    // With 3 macros left, selected 3 becomes 2 and selected 1 stays 1; a selection below the
    // deleted index is not shifted down.
    return selected >= after ? after - 1 : selected;
}

int MacroStore::FindMacroByName(std::u16string_view name) const
{
    // A linear search that compares trimmed labels, so the first of two equal names wins.
    for (int r = 0; r < Count(); ++r)
        if (Label(r) == name)
            return r;
    return -1;
}
