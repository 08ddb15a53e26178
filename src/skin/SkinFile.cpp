#include "skin/SkinFile.h"

#include "skin/FileBytes.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace {

bool IsSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The ini reader drops one pair of quotes around a value.
std::string_view Unquoted(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads numbers as sscanf's "%d" does: leading white space, an optional sign, at least one digit.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool Integer(int& out)
    {
        std::size_t p = pos_;
        while (p < text_.size() && IsSpace(text_[p]))
            ++p;
        const bool negative = p < text_.size() && text_[p] == '-';
        if (p < text_.size() && (text_[p] == '-' || text_[p] == '+'))
            ++p;
        const std::size_t digits = p;
        std::int64_t value = 0;
        for (; p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p])); ++p) {
            if (value <= std::numeric_limits<int>::max())
                value = value * 10 + (text_[p] - '0');
        }
        if (p == digits)
            return false;
        value = negative ? -value : value;
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
        if (value < std::numeric_limits<int>::min())
            value = std::numeric_limits<int>::min();
        out = static_cast<int>(value);
        pos_ = p;
        return true;
    }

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
    line.rect = {x, y, x + w, y + h};
    RingFields& r = line.ring;
    for (int* field : {&r.cx, &r.cy, &r.outer, &r.inner, &r.sx, &r.sy, &r.ex, &r.ey}) {
        if (!(scan.Literal(',') && scan.Integer(*field)))
            break;
    }
    return line;
}

std::string SkinFile::ScreenValue(std::string_view key) const
{
    for (const auto& [k, v] : screen) {
        if (EqualsIgnoringCase(k, key))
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
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const std::string_view name = Trimmed(line.substr(1, line.find(']') - 1));
            section = EqualsIgnoringCase(name, "SCREEN")      ? &file.screen
                      : EqualsIgnoringCase(name, "BUTTONPOS") ? &file.buttonPos
                      : EqualsIgnoringCase(name, "THEME")     ? &file.theme
                                                              : nullptr;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (section && eq != std::string_view::npos)
            section->emplace_back(Trimmed(line.substr(0, eq)), Unquoted(Trimmed(line.substr(eq + 1))));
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
    if (scan.Integer(p.x) && scan.Literal(','))
        scan.Integer(p.y);
    return p;
}
