/*
 * Keeps an ini file as its raw lines plus an index of sections and entries that remember their
 * line numbers. The constructor splits the text and Parse builds the index. WriteString edits
 * lines_, writes the whole text atomically and parses again, so the stored line numbers match the
 * new lines. The first line break sets the newline written after every line.
 */
#include "profiles/IniFile.h"

#include "platform/IniText.h"
#include "platform/RegularFile.h"
#include "profiles/AtomicFile.h"

#include <algorithm>
#include <limits>

namespace {

// Built with append: GCC 12 warns falsely (-Wrestrict) on chains of operator+ with literals.
std::string Concat(std::string_view a, std::string_view b, std::string_view c)
{
    std::string text;
    text.reserve(a.size() + b.size() + c.size());
    return text.append(a).append(b).append(c);
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    const RegularFileRead read = ReadRegularFile(path, std::numeric_limits<std::size_t>::max());
    return {read.bytes.begin(), read.bytes.end()};
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path))
{
    const std::string content = ReadWholeFile(path_);
    const auto firstBreak = content.find('\n');
    // Only the first line break is looked at: for "a=1\r\nb=2\n" every line is written back ending
    // in "\r\n".
    if (firstBreak != std::string::npos && firstBreak > 0 && content[firstBreak - 1] == '\r')
        newline_ = "\r\n";
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines_.push_back(std::move(line));
        // A final "\n" adds no empty line, and Text puts one back after each line, so "a\nb\n"
        // round-trips unchanged.
        start = end + 1;
    }
    Parse();
}

void IniFile::Parse()
{
    sections_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view line = TrimmedIniText(lines_[i]);
        // A UTF-8 byte order mark is dropped from the first line only, so a header right after it
        // is still seen.
        if (i == 0 && line.starts_with("\xEF\xBB\xBF"))
            line = TrimmedIniText(line.substr(3));
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // Text after ']' is ignored and a missing ']' takes the rest of the line: "[Main] x"
            // and "[Main" both name "Main".
            sections_.push_back(
                {std::string(TrimmedIniText(line.substr(1, close == std::string_view::npos ? close : close - 1))),
                 {},
                 i});
            continue;
        }
        const auto equals = line.find('=');
        // Key lines before the first header, and lines without '=', belong to no section and are
        // skipped.
        if (sections_.empty() || equals == std::string_view::npos)
            continue;
        sections_.back().entries.push_back({std::string(TrimmedIniText(line.substr(0, equals))),
                                            std::string(UnquotedIniValue(TrimmedIniText(line.substr(equals + 1)))), i});
        // Only key lines move lastLine, so comments after a section's last key stay below a key
        // inserted later.
        sections_.back().lastLine = i;
    }
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const
{
    const auto found = std::ranges::find_if(sections_, [&](const Section& s) { return SameIniName(s.name, name); });
    return found == sections_.end() ? nullptr : &*found;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key) const
{
    if (const Section* s = FindSection(section))
        for (const Entry& entry : s->entries)
            if (SameIniName(entry.key, key))
                return entry.value;
    return {};
}

std::vector<std::string> IniFile::Sections() const
{
    std::vector<std::string> names;
    for (const Section& s : sections_)
        names.push_back(s.name);
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const
{
    std::vector<std::string> names;
    if (const Section* s = FindSection(section))
        for (const Entry& entry : s->entries)
            names.push_back(entry.key);
    return names;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Copied so a failed write leaves lines_ as it was; sections_ is untouched until Parse.
    const std::vector<std::string> before = lines_;
    const Section* s = FindSection(section);
    const std::string line = Concat(key, "=", value);
    if (!s) {
        lines_.push_back(Concat("[", section, "]"));
        lines_.push_back(line);
    } else {
        const auto entry = std::ranges::find_if(s->entries, [&](const Entry& e) { return SameIniName(e.key, key); });
        if (entry != s->entries.end())
            lines_[entry->line] = Concat(entry->key, "=", value);
        else
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(s->lastLine + 1), line);
    }
    const std::string content = Text();
    if (!WriteFileAtomically(path_, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()))) {
        lines_ = before;
        return false;
    }
    Parse();
    return true;
}

std::string IniFile::Text() const
{
    std::string content;
    for (const std::string& line : lines_)
        content.append(line).append(newline_);
    return content;
}
