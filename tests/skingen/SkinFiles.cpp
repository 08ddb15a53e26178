/*
 * Reads the generated skin data without using the generator's code. A minimal ini reader splits a
 * file into lower-cased sections whose keys keep file order. Each line of the BUTTONPOS section is
 * parsed into a named rectangle with optional ring numbers. Small header readers take the bit
 * count of a bitmap, the image count of an icon and the sampling factors of a JPEG out of raw
 * bytes. SkinControls and SkinControl read and parse the skin file again on every call.
 * EnsureGuiApplication builds one application that lasts until program exit.
 */
#include "SkinFiles.h"

#include <QFile>
#include <QGuiApplication>

#include <memory>

namespace skintest {
namespace {

// Little-endian 16-bit value at byte offset at; callers must keep at + 1 inside the array. Each
// byte is made unsigned first, so a byte of 0x80 or more does not sign-extend; e.g. bytes 0x18
// 0x00 give 24.
int Le16(const QByteArray& b, int at)
{
    return quint8(b[at]) | quint8(b[at + 1]) << 8;
}

} // namespace

void EnsureGuiApplication()
{
    // argc and argv are static because QGuiApplication keeps references to them for its whole
    // life. name is a writable array because argv needs char*, not a string literal.
    static int argc = 1;
    static char name[] = "skingen_tests";
    static char* argv[] = {name, nullptr};
    // Function-local static, so the application is created on the first call only and each test
    // suite can call this in its setup; it is destroyed at program exit.
    static const auto kApp = std::make_unique<QGuiApplication>(argc, argv);
}

QMap<QString, IniSection> ReadIni(const QString& path)
{
    // A file that cannot be opened gives an empty map, so later value() lookups return empty
    // sections and empty strings instead of failing.
    QFile file(path);
    QMap<QString, IniSection> sections;
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    QString current;
    // Lines are split on '\n' and then trimmed, so CRLF line endings lose their '\r'.
    for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            current = line.mid(1, line.size() - 2).trimmed().toLower();
            // Touching the entry makes a section that has no keys still appear in the map.
            sections[current];
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Skips lines without '=', lines that start with '=' and so have no key, and key lines
        // that come before the first section header.
        if (eq <= 0 || current.isEmpty())
            continue;
        const QString key = line.left(eq).trimmed();
        IniSection& section = sections[current];
        // keys keeps every occurrence in file order and with its case, while values keeps only the
        // last value per lower-case key. A repeated key therefore makes keys longer than values,
        // which the skin set test checks.
        section.keys.append(key);
        section.values[key.toLower()] = line.mid(eq + 1).trimmed();
    }
    return sections;
}

// Parses "name,x,y,width,height" followed by up to eight ring numbers. e.g. "Ok,10,20,80,24" gives
// name Ok, a rectangle at (10,20) of 80 x 24, and every ring number -1. Fewer than four numbers,
// more than twelve, an empty name or any field that is not an integer gives nullopt.
std::optional<ControlLine> ParseControlLine(const QString& value)
{
    const QStringList fields = value.split(',');
    if (fields.size() < 5 || fields.size() > 13 || fields[0].isEmpty())
        return std::nullopt;
    int numbers[12];
    // Prefilled with -1, so ring numbers that the line leaves off read as absent.
    std::fill(std::begin(numbers), std::end(numbers), -1);
    for (qsizetype i = 1; i < fields.size(); ++i) {
        bool ok = false;
        numbers[i - 1] = fields[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    ControlLine line;
    line.name = fields[0];
    line.rect = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    // Numbers 5 to 12 become the eight ring values.
    std::copy(numbers + 4, numbers + 12, line.ring);
    return line;
}

QString GeneratedPath(const QString& relative)
{
    return QString(QUILBRA_GENERATED_DATA) + "/" + relative;
}

QString SkinsPath(const QString& file)
{
    return GeneratedPath("skins/" + file);
}

QList<ControlLine> SkinControls(std::string_view skinFile)
{
    QList<ControlLine> lines;
    // Only the "buttonpos" section holds controls; lines in it that do not parse are silently
    // dropped.
    const IniSection section = ReadIni(SkinsPath(FromView(skinFile))).value("buttonpos");
    for (const QString& key : section.keys)
        if (auto line = ParseControlLine(section.Value(key)))
            lines.append(*line);
    return lines;
}

std::optional<ControlLine> SkinControl(std::string_view skinFile, std::string_view name)
{
    // Returns the first line with exactly that name.
    for (const ControlLine& line : SkinControls(skinFile))
        if (line.name == FromView(name))
            return line;
    return std::nullopt;
}

int BmpBitCount(const QByteArray& file)
{
    // 54 bytes is the 14-byte bitmap file header plus the 40-byte info header; the bits-per-pixel
    // field sits at offset 28.
    if (file.size() < 54 || !file.startsWith("BM"))
        return 0;
    return Le16(file, 28);
}

QList<QPair<int, int>> JpegSamplingFactors(const QByteArray& file)
{
    QList<QPair<int, int>> factors;
    // Offset 2 skips the start-of-image marker. Each segment is FF, a marker byte, then a
    // big-endian length that counts its own two bytes, hence at += 2 + length.
    int at = 2;
    while (at + 4 <= file.size() && quint8(file[at]) == 0xFF) {
        const int marker = quint8(file[at + 1]);
        const int length = quint8(file[at + 2]) << 8 | quint8(file[at + 3]);
        // The SOF0, SOF1 and SOF2 frame headers hold the component count at offset 9, then three
        // bytes per component. The second of these packs horizontal and vertical sampling into the
        // high and low nibbles; e.g. 0x22 gives (2,2) and 0x11 gives (1,1).
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            const int components = quint8(file[at + 9]);
            for (int c = 0; c < components; ++c) {
                const int sampling = quint8(file[at + 10 + c * 3 + 1]);
                factors.append({sampling >> 4, sampling & 0x0F});
            }
            return factors;
        }
        at += 2 + length;
    }
    // Empty when no frame header is found before the bytes run out or a segment stops starting
    // with FF.
    return factors;
}

int IcoImageCount(const QByteArray& file)
{
    // An icon file starts with a reserved 0 and a type of 1, followed by the image count.
    if (file.size() < 6 || Le16(file, 0) != 0 || Le16(file, 2) != 1)
        return 0;
    return Le16(file, 4);
}

} // namespace skintest
