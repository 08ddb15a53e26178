#pragma once

#include "profiles/AtomicFile.h"
#include "profiles/FileProblem.h"
#include "profiles/ProfileRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxMacros = 100;
inline constexpr std::size_t kMaxMacroEvents = kMaxEventCount;
inline constexpr std::size_t kMaxMacroNameUnits = 15;

// The macro library exactly as "macro.qel" holds it.
struct MacroImage {
    U16Le Count;
    ButtonRecord Records[kMaxMacros];
    U16Le Checksum;
};

inline constexpr std::size_t kMacroChecksumSpan = 8802;

static_assert(sizeof(MacroImage) == 8804);
static_assert(offsetof(MacroImage, Count) == 0);
static_assert(offsetof(MacroImage, Records) == 2);
static_assert(offsetof(MacroImage, Checksum) == kMacroChecksumSpan);
static_assert(std::is_trivially_copyable_v<MacroImage> && std::is_standard_layout_v<MacroImage>);

// config/macro.qel in the user's folder.
std::filesystem::path MacroFileName(const std::filesystem::path& userData);

// Fills image from a good macro file; otherwise leaves it alone and says what is wrong.
std::optional<std::string> ReadMacroFile(const std::filesystem::path& path, MacroImage& image);

// Told of every change to the macro list, so that a list view can keep entry i showing the label
// of macro i without the store knowing anything of the view.
class MacroListObserver {
public:
    virtual ~MacroListObserver() = default;
    virtual void MacroListReset(const std::vector<std::u16string>& labels) = 0;
    virtual void MacroAppended() = 0; // an empty entry at the end
    virtual void MacroLabelChanged(int index, const std::u16string& label) = 0;
    virtual void MacroRemoved(int index) = 0;
};

// The one macro library of the program and the record being edited. Loaded from the macro file
// each time a macro dialog opens; written back only by SaveMacros.
class MacroStore {
public:
    explicit MacroStore(std::filesystem::path userData);

    void SetObserver(MacroListObserver* observer) { observer_ = observer; }

    // A missing file leaves the store empty and is replaced by an empty file; a damaged one is set
    // aside first (SetAsideDamagedFile). A file that cannot be read (ResolveWorkingFile) leaves
    // the store empty and stays as it is until the next SaveMacros. Returns what the user must be
    // told.
    std::optional<FileProblem> LoadMacros(bool fillList);
    // Creates the config folder and writes the file.
    FileWriteResult SaveMacros();
    std::uint16_t ComputeMacroChecksum() const;

    // WorkingRecord := a new macro: named "", one loop, delay on, first repeat mode.
    void ResetWorkingMacro();
    // Appends a new, unnamed macro holding a fresh WorkingRecord; -1 when 100 macros exist.
    int AddMacro();
    // Copies WorkingRecord into macro index; false for an index outside 0..Count()-1.
    bool StoreMacro(int index);
    // Names WorkingRecord (first 15 units of name) and stores it at index; false for an empty name.
    bool RenameMacro(int index, std::u16string_view name);
    // Removes macro index and returns the selection that follows from selected: none when the list
    // is empty, the last entry when selected is now beyond the end, else selected itself.
    int DeleteMacro(int index, int selected);
    // The first macro whose label is exactly name, or -1.
    int FindMacroByName(std::u16string_view name) const;

    int Count() const { return image_.Count.Get(); }
    const ButtonRecord& Macro(int index) const { return image_.Records[index]; }
    std::u16string Label(int index) const;
    const MacroImage& Image() const { return image_; }
    std::filesystem::path FileName() const { return MacroFileName(userData_); }

    ButtonRecord WorkingRecord{};

private:
    std::vector<std::u16string> Labels() const;

    std::filesystem::path userData_;
    MacroImage image_{};
    MacroListObserver* observer_ = nullptr;
};
