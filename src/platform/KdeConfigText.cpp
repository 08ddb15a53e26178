/*
 * Reads or rewrites a single entry of KDE-style settings text line by line, without parsing the
 * whole file into groups. Both functions track whether the current line is inside the wanted group
 * by re-deciding at every "[" line. Reading returns the value of the first matching key. Writing
 * copies every line, swaps in the first match, or else inserts the entry.
 */
#include "platform/KdeConfigText.h"

#include <vector>

namespace {

// A final newline adds no empty line: "a\nb\n" gives "a" and "b", and "a\n\nb" gives "a", "" and
// "b".
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

bool IsGroupHeader(std::string_view line)
{
    return line.starts_with('[');
}

// Requires an exact, case-sensitive match of the whole line: "[KDE]" is the header of KDE, while
// "[KDE] " and "[kde]" are not.
bool IsHeaderOf(std::string_view line, std::string_view group)
{
    return line.size() == group.size() + 2 && line.front() == '[' && line.back() == ']'
           && line.substr(1, group.size()) == group;
}

// The key of a "Key=value" or "Key[$i]=value" line; empty for anything else.
std::string_view KeyOf(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || IsGroupHeader(line) || line.starts_with('#'))
        return {};
    // The key stops at a "[" that comes before the "=", so "Lines[$i]=3" yields "Lines"; a "["
    // inside the value does not cut the key.
    std::string_view key = line.substr(0, std::min(equals, line.find('[')));
    while (!key.empty() && key.back() == ' ')
        key.remove_suffix(1);
    return key;
}

std::string_view ValueOf(std::string_view line)
{
    // Called only for lines whose KeyOf matched, so an "=" is always present.
    std::string_view value = line.substr(line.find('=') + 1);
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    return value;
}

} // namespace

std::optional<std::string> KdeConfigEntry(std::string_view text, std::string_view group, std::string_view key)
{
    bool inGroup = false;
    for (std::string_view line : Lines(text)) {
        if (IsGroupHeader(line))
            inGroup = IsHeaderOf(line, group);
        else if (inGroup && KeyOf(line) == key)
            return std::string(ValueOf(line));
    }
    return std::nullopt;
}

std::string WithKdeConfigEntry(std::string_view text, std::string_view group, std::string_view key,
                               std::string_view value)
{
    const std::string entry = std::string(key) + "=" + std::string(value);
    std::string out;
    bool inGroup = false;
    bool written = false;
    std::size_t groupEnd = std::string::npos; // where a missing key of the group goes
    for (std::string_view line : Lines(text)) {
        if (IsGroupHeader(line))
            inGroup = IsHeaderOf(line, group);
        if (inGroup && !written && KeyOf(line) == key) {
            out += entry + "\n";
            written = true;
            continue;
        }
        out += std::string(line) + "\n";
        // Blank lines do not move groupEnd, so a new key lands after the group's last non-empty
        // line and before any separating blanks: "[KDE]\nA=1\n\n[X]\n" with B=2 gives
        // "[KDE]\nA=1\nB=2\n\n[X]\n".
        if (inGroup && !line.empty())
            groupEnd = out.size();
    }
    if (written)
        return out;
    if (groupEnd != std::string::npos)
        return out.insert(groupEnd, entry + "\n");
    // A missing group is appended after one blank line, unless the text is empty or already ends
    // with a blank line.
    if (!out.empty() && !out.ends_with("\n\n"))
        out += "\n";
    return out + "[" + std::string(group) + "]\n" + entry + "\n";
}
