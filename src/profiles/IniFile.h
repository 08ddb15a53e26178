#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// An ini file with the semantics the settings and skin files were written for: section and key
// names match without regard to case, names and values are trimmed, keys are listed in file order,
// the first of repeated sections or keys wins, and a write changes the one line concerned and
// keeps every other line of the file as it was.
class IniFile {
public:
    // Reads the file now; a missing or unreadable file reads as empty.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }

    // The value, or empty text when the section or key is absent.
    std::string ReadString(std::string_view section, std::string_view key) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // Sets the key and replaces the file at once. The folder must exist. False when the file
    // could not be written; the value is then not kept either.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Entry {
        std::string key;
        std::string value;
        std::size_t line;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::size_t lastLine; // header or last key line: where a new key goes after
    };

    void Parse();
    const Section* FindSection(std::string_view name) const;
    std::string Text() const;

    std::filesystem::path path_;
    std::vector<std::string> lines_;
    std::string newline_ = "\n";
    std::vector<Section> sections_;
};
