/*
 * Turns a skin's ini-style text into the three sections the program reads, and parses the
 * comma-separated numbers inside their values. ParseSkinFile splits the text into lines, tracks
 * the current section header and files each key=value line under it; ReadSkinFile feeds it a
 * file's bytes. ParseControlLine and ParseStartPosition then read values through Scanner, which
 * walks one string_view with a cursor that moves only past what it accepted.
 */
#include "skin/SkinFile.h"

#include "platform/IniText.h"
#include "skin/FileBytes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// Far beyond any skin picture, and small enough that sums and differences of skin numbers
// (a rectangle's x + w, a ring's outer + inner, a point minus a centre) stay within int.
constexpr std::int64_t kSkinNumberLimit = 1'000'000;

// Reads numbers as sscanf's "%d" does: leading white space, an optional sign, at least one digit;
// the value is held to +-kSkinNumberLimit.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool Integer(int& out)
    {
        // Works on a copy of the cursor, so a failed read leaves both pos_ and out untouched and
        // the caller's default survives.
        std::size_t p = pos_;
        while (p < text_.size() && IsIniSpace(text_[p]))
            ++p;
        const bool negative = p < text_.size() && text_[p] == '-';
        if (p < text_.size() && (text_[p] == '-' || text_[p] == '+'))
            ++p;
        const std::size_t digits = p;
        std::int64_t value = 0;
        for (; p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p])); ++p)
            value = std::min(value * 10 + (text_[p] - '0'), kSkinNumberLimit);
        // A sign with no digit after it, as in "-,", is not a number.
        if (p == digits)
            return false;
        out = static_cast<int>(negative ? -value : value);
        pos_ = p;
        return true;
    }

    // Matches the very next character and skips no white space: "10 ,20" fails at the comma, while
    // "10, 20" reads.
    bool Literal(char c)
    {
        if (pos_ >= text_.size() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<SkinControlLine> ParseControlLine(std::string_view value)
{
    const std::size_t comma = value.find(',');
    // An empty name (a leading comma) or no comma at all gives nothing; the name is kept exactly
    // as written, spaces included.
    if (comma == 0 || comma == std::string_view::npos)
        return std::nullopt;
    SkinControlLine line;
    line.name = std::string(value.substr(0, comma));
    Scanner scan(value.substr(comma));
    int x, y, w, h;
    if (!(scan.Literal(',') && scan.Integer(x) && scan.Literal(',') && scan.Integer(y) && scan.Literal(',')
          && scan.Integer(w) && scan.Literal(',') && scan.Integer(h)))
        return std::nullopt;
    if (w <= 0 || h <= 0)
        return std::nullopt;
    // Right and bottom are exclusive: "Play,10,20,30,40" gives name "Play" and rect {10, 20, 40,
    // 60}; the number cap keeps x + w within int.
    line.rect = {x, y, x + w, y + h};
    RingFields& r = line.ring;
    // Ring numbers are optional and read in this order; reading stops at the first one missing or
    // malformed, and it and all after it keep their defaults.
    for (int* field : {&r.cx, &r.cy, &r.outer, &r.inner, &r.sx, &r.sy, &r.ex, &r.ey}) {
        if (!(scan.Literal(',') && scan.Integer(*field)))
            break;
    }
    return line;
}

std::string SkinFile::ScreenValue(std::string_view key) const
{
    // With duplicate keys the first in file order wins; a missing key gives an empty string.
    for (const auto& [k, v] : screen) {
        if (SameIniName(k, key))
            return v;
    }
    return {};
}

SkinFile ParseSkinFile(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    SkinFile file;
    SkinFileSection* section = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimmedIniText(text.substr(0, end));
        // The last line needs no newline: with none left, the rest of the text is consumed and the
        // loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // With no closing bracket, npos - 1 takes the rest of the line as the name; "[]" gives
            // an empty name.
            const std::string_view name = TrimmedIniText(line.substr(1, line.find(']') - 1));
            // Any other name sets section to null, so its keys are dropped until a known header
            // appears; a repeated header appends to the same section.
            section = SameIniName(name, "SCREEN")      ? &file.screen
                      : SameIniName(name, "BUTTONPOS") ? &file.buttonPos
                      : SameIniName(name, "THEME")     ? &file.theme
                                                       : nullptr;
            continue;
        }
        const std::size_t eq = line.find('=');
        // Keys before any header and lines without '=' are ignored; everything after the first '='
        // is the value, so "a=b=c" keeps "b=c".
        if (section && eq != std::string_view::npos)
            section->emplace_back(TrimmedIniText(line.substr(0, eq)),
                                  UnquotedIniValue(TrimmedIniText(line.substr(eq + 1))));
    }
    return file;
}

SkinFile ReadSkinFile(const std::filesystem::path& path)
{
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    return ParseSkinFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

SkinPoint ParseStartPosition(std::string_view value)
{
    SkinPoint p{-1, -1};
    Scanner scan(value);
    // y is read only after "x,": a failed x leaves both at -1, and "5" gives {5, -1}.
    if (scan.Integer(p.x) && scan.Literal(','))
        scan.Integer(p.y);
    return p;
}
