/*
 * Turns command-line OP strings into checked RenderOp values and applies them to a skin. Each kOps
 * row gives an OP's name, its usage fields, one type letter per field, whether a '=TEXT' tail is
 * required, and a function that calls into the skin. ParseRenderOp finds the row from the text
 * before the first ':' or '=', splits the rest and validates each field with ParseField. It keeps
 * both the raw field text and its numeric value, so the apply functions can read either.
 * ApplyRenderOp only dispatches through the stored row pointer, and OpUsageLines builds the help
 * text from the same table, so the parser and the usage text always agree.
 */
#include "RenderOps.h"

#include <charconv>

// Field types: N a name or file that may not be empty, S text that may be empty, I an integer,
// F a flag (0 or 1), C a colour (0xBBGGRR hex, or -1 to keep the current one).
struct OpSpec {
    std::string_view name;
    std::string_view fields; // shown in the usage text
    std::string_view types;  // one letter per field
    // When true the OP must end in '=TEXT'. Everything after the first '=' becomes RenderOp::text,
    // so the text may itself contain ':' or '='.
    bool takesText;
    // Receives an op already checked against this row, so it may index fields and numbers up to
    // types.size() - 1 without bounds checks.
    void (*apply)(RenderTarget&, const RenderOp&);
};

namespace {

// A mouse event at a screen point; without a new button state the button stays as it is.
void MouseOp(RenderTarget& t, const RenderOp& op, std::optional<bool> down)
{
    // An empty optional leaves buttonDown untouched, so 'move' keeps a press in progress. 'down'
    // and 'up' change the button state before the event is delivered.
    if (down)
        t.buttonDown = *down;
    t.cursor = QPoint(op.Int(0), op.Int(1));
    // The skin takes coordinates relative to the form, so the screen point is shifted by the
    // form's position. With the form at (0, 0), down:40:30 reaches the skin as (40, 30).
    const QPoint picture = t.cursor - t.form.pos();
    t.skin.MouseEvent(picture.x(), picture.y());
}

// The count of letters in types must equal the count of colon-separated entries in fields: the
// parser checks field counts against types, while the usage text prints fields. Each letter also
// fixes which accessor (Int, Flag, Colour) the apply function may use at that index.
const OpSpec kOps[] = {
    {"toggle", "NAME:GROUP", "NI", false,
     [](RenderTarget& t, const RenderOp& op) { t.skin.MakeToggle(op.fields[0], op.Int(1)); }},
    {"swatch", "NAME", "N", false, [](RenderTarget& t, const RenderOp& op) { t.skin.MakeSwatch(op.fields[0]); }},
    {"picture", "NAME", "N", false, [](RenderTarget& t, const RenderOp& op) { t.skin.MakePicture(op.fields[0]); }},
    {"spin", "NAME:MIN:MAX:VALUE:SHOWNUMBER", "NIIIF", false,
     [](RenderTarget& t, const RenderOp& op) {
         t.skin.MakeSpin(op.fields[0], op.Int(1), op.Int(2), op.Int(3), op.Flag(4), QString());
     }},
    {"slider", "NAME:MIN:MAX:VALUE:REVERSED", "NIIIF", false,
     [](RenderTarget& t, const RenderOp& op) {
         t.skin.MakeSlider(op.fields[0], op.Int(1), op.Int(2), op.Int(3), op.Flag(4));
     }},
    {"level", "NAME:MIN:MAX:VALUE:THRESHOLD:SHOWPERCENT:REVERSED", "NIIIIFF", false,
     [](RenderTarget& t, const RenderOp& op) {
         t.skin.MakeLevel(op.fields[0], op.Int(1), op.Int(2), op.Int(3), op.Int(4), op.Flag(5), op.Flag(6));
     }},
    {"caption", "NAME", "N", true,
     [](RenderTarget& t, const RenderOp& op) { t.skin.SetCaption(op.fields[0], QString::fromStdString(op.text)); }},
    {"text", "NAME:ALIGN:SIZE:COLOR:DISABLE:WORDWRAP", "NIICFF", true,
     [](RenderTarget& t, const RenderOp& op) {
         // ALIGN is cast straight from the integer to LabelAlign. A COLOR of -1 becomes an empty
         // optional through Colour, which keeps the current colour.
         t.skin.SetText(op.fields[0], QString::fromStdString(op.text),
                        {.align = static_cast<LabelAlign>(op.Int(1)),
                         .fontSize = op.Int(2),
                         .colour = op.Colour(3),
                         .disable = op.Flag(4),
                         .wordWrap = op.Flag(5)});
     }},
    {"check", "NAME", "N", false, [](RenderTarget& t, const RenderOp& op) { t.skin.SetChecked(op.fields[0], true); }},
    {"uncheck", "NAME", "N", false,
     [](RenderTarget& t, const RenderOp& op) { t.skin.SetChecked(op.fields[0], false); }},
    {"enable", "NAME", "N", false, [](RenderTarget& t, const RenderOp& op) { t.skin.SetEnabled(op.fields[0], true); }},
    {"disable", "NAME", "N", false,
     [](RenderTarget& t, const RenderOp& op) { t.skin.SetEnabled(op.fields[0], false); }},
    {"hide", "NAME", "N", false,
     [](RenderTarget& t, const RenderOp& op) {
         // A name with no matching button is ignored rather than reported.
         if (SkinControl* b = t.skin.FindButton(op.fields[0]))
             b->Visible = false;
     }},
    {"swatchcolor", "NAME:COLOR", "NC", false,
     [](RenderTarget& t, const RenderOp& op) {
         t.skin.SetSwatchColor(op.fields[0], static_cast<SkinColor>(op.numbers[1]));
     }},
    {"spinvalue", "NAME:VALUE", "NI", false,
     [](RenderTarget& t, const RenderOp& op) { t.skin.SetSpinValue(op.fields[0], op.Int(1), QString()); }},
    {"slidervalue", "NAME:VALUE", "NI", false,
     [](RenderTarget& t, const RenderOp& op) { t.skin.SetSliderValue(op.fields[0], op.Int(1)); }},
    {"levelvalue", "NAME:VALUE", "NI", false,
     [](RenderTarget& t, const RenderOp& op) { t.skin.SetLevelValue(op.fields[0], op.Int(1)); }},
    {"threshold", "NAME:VALUE", "NI", false,
     [](RenderTarget& t, const RenderOp& op) { t.skin.SetLevelThreshold(op.fields[0], op.Int(1)); }},
    {"show", "NAME:FILE", "NN", false,
     [](RenderTarget& t, const RenderOp& op) { t.skin.ShowPicture(op.fields[0], t.skins, op.fields[1]); }},
    {"overlay", "NAME:NORMAL:OVER:DOWN:MASK:LEFT:TOP:RIGHT:BOTTOM", "NSSSSIIII", false,
     [](RenderTarget& t, const RenderOp& op) {
         // The four image fields have type S, so any of them may be empty. LEFT, TOP, RIGHT and
         // BOTTOM go into the SkinRect in that order.
         t.skin.SetOverlayImages(op.fields[0], t.skins, op.fields[1], op.fields[2], op.fields[3], op.fields[4],
                                 SkinRect{op.Int(5), op.Int(6), op.Int(7), op.Int(8)});
     }},
    {"attach", "NAME:AREA", "NN", false,
     [](RenderTarget& t, const RenderOp& op) { t.skin.AttachOverlay(op.fields[0], op.fields[1]); }},
    {"paintall", "", "", false, [](RenderTarget& t, const RenderOp&) { t.skin.PaintAll(); }},
    {"move", "X:Y", "II", false, [](RenderTarget& t, const RenderOp& op) { MouseOp(t, op, std::nullopt); }},
    {"down", "X:Y", "II", false, [](RenderTarget& t, const RenderOp& op) { MouseOp(t, op, true); }},
    {"up", "X:Y", "II", false, [](RenderTarget& t, const RenderOp& op) { MouseOp(t, op, false); }},
    {"leave", "", "", false, [](RenderTarget& t, const RenderOp&) { t.skin.ResetMouse(); }},
};

// Returns every piece, empty ones included: 'a::b' gives 'a', '' and 'b', and an empty input gives
// one empty piece. The views point into the caller's text and stay valid only while that text
// does.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        // npos marks the last piece, which substr(0, npos) has already taken whole. Otherwise
        // remove_prefix(at + 1) skips the separator as well.
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// Accepts a field only if it is entirely a number in the given base. from_chars must consume every
// character, so '12x' and ' 12' fail, and an empty field is rejected explicitly. A leading '-' is
// accepted, a '+' is not, and values beyond long long fail with an error code.
std::optional<long long> ParseNumber(std::string_view field, int base)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

std::string NotA(std::string_view field, std::string_view what)
{
    std::string message = "\"";
    message.append(field);
    message.append("\" is not ");
    message.append(what);
    return message;
}

std::optional<long long> ParseField(char type, std::string_view field, std::string& error)
{
    switch (type) {
    case 'N':
        if (field.empty())
            error = "a name may not be empty";
        return field.empty() ? std::nullopt : std::optional<long long>(0);
    case 'S':
        return 0;
    case 'I':
        if (const auto v = ParseNumber(field, 10); v && *v >= INT32_MIN && *v <= INT32_MAX)
            return v;
        error = NotA(field, "an integer");
        return std::nullopt;
    case 'F':
        if (field == "0" || field == "1")
            return field == "1" ? 1 : 0;
        error = NotA(field, "a flag (0 or 1)");
        return std::nullopt;
    // Any other letter, which in the table is only 'C', is read as a colour. "-1" is kept as -1 so
    // that Colour maps it to none. Otherwise an optional 0x or 0X prefix is dropped and the rest
    // is read as hex: '0x00FF00' gives 65280, and a bare 'FF' gives 255.
    default: {
        if (field == "-1")
            return -1;
        const std::string_view digits =
            field.substr(0, 2) == "0x" || field.substr(0, 2) == "0X" ? field.substr(2) : field;
        // The range check rejects every negative value except the -1 handled above, and anything
        // above 24 bits.
        if (const auto v = ParseNumber(digits, 16); v && *v >= 0 && *v <= 0xFFFFFF)
            return v;
        error = NotA(field, "a colour (0xBBGGRR or -1)");
        return std::nullopt;
    }
    }
}

} // namespace

// The name ends at whichever of ':' or '=' comes first. For 'text:Title:0:12:-1:0:1=Hi: you', the
// name is 'text', the text is 'Hi: you', and the six fields match "NIICFF".
std::optional<RenderOp> ParseRenderOp(std::string_view text, std::string& error)
{
    const std::size_t colon = text.find(':');
    const std::string_view name = text.substr(0, std::min(colon, text.find('=')));
    const OpSpec* spec = nullptr;
    // The loop keeps the last row whose name matches; the table's names are all distinct, so at
    // most one row can match.
    for (const OpSpec& s : kOps) {
        if (s.name == name)
            spec = &s;
    }
    if (!spec) {
        error = "unknown OP \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    RenderOp op;
    op.spec = spec;
    // rest keeps the separator after the name, so it is empty or starts with ':' or '='.
    std::string_view rest = text.substr(name.size());
    if (spec->takesText) {
        // The first '=' after the name divides fields from text, so a field can never contain '='
        // but the text can.
        const std::size_t eq = rest.find('=');
        if (eq == std::string_view::npos) {
            error = "expected " + std::string(spec->name) + ":" + std::string(spec->fields) + "=TEXT";
            return std::nullopt;
        }
        op.text = std::string(rest.substr(eq + 1));
        rest = rest.substr(0, eq);
    }
    // An OP without fields written bare gives zero fields and matches an empty types string. A
    // trailing ':' instead gives one empty field and fails the count.
    const std::vector<std::string_view> fields =
        rest.empty() ? std::vector<std::string_view>{} : Split(rest.substr(1), ':');
    // The front check catches a non-text OP written with '=': 'paintall=x' leaves rest as '=x',
    // which splits into one field but is rejected here.
    if ((!rest.empty() && rest.front() != ':') || fields.size() != spec->types.size()) {
        error = "expected " + std::string(spec->name) + (spec->fields.empty() ? "" : ":") + std::string(spec->fields)
                + (spec->takesText ? "=TEXT" : "");
        return std::nullopt;
    }
    // Fields are checked in order, and the first bad one stops parsing with its own message in
    // error.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<long long> value = ParseField(spec->types[i], fields[i], error);
        if (!value)
            return std::nullopt;
        // Each field is stored as an owned string, so the op stays usable after the input text is
        // gone.
        op.fields.emplace_back(fields[i]);
        op.numbers.push_back(*value);
    }
    return op;
}

void ApplyRenderOp(RenderTarget& target, const RenderOp& op)
{
    // spec is set on every op that ParseRenderOp returns; a default-constructed RenderOp has a
    // null spec.
    op.spec->apply(target, op);
}

// Formats each row the same way as the parser's error message: 'caption:NAME=TEXT', or just
// 'paintall' with no colon when there are no fields.
std::vector<std::string> OpUsageLines()
{
    std::vector<std::string> lines;
    for (const OpSpec& s : kOps) {
        lines.push_back(std::string(s.name) + (s.fields.empty() ? "" : ":") + std::string(s.fields)
                        + (s.takesText ? "=TEXT" : ""));
    }
    return lines;
}
