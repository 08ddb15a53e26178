#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// Small readers for the generated files, independent of the generator's own code.
namespace skintest {

inline QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// One section of an ini file: keys (case-insensitive, as the program reads them) in file order.
struct IniSection {
    QStringList keys;
    QMap<QString, QString> values; // by lower-case key
    QString Value(const QString& key) const { return values.value(key.toLower()); }
};

// Fonts and pictures need a GUI application; this makes the one the tests share.
void EnsureGuiApplication();

// Sections by lower-case name.
QMap<QString, IniSection> ReadIni(const QString& path);

// A BUTTONPOS line: name, rectangle and the eight optional ring numbers (-1 when left off).
struct ControlLine {
    QString name;
    QRect rect;
    int ring[8]{-1, -1, -1, -1, -1, -1, -1, -1};
    bool IsRing() const { return ring[0] >= 0 && ring[1] >= 0 && ring[2] > 0 && ring[3] > 0 && ring[3] < ring[2]; }
    bool IsArc() const { return IsRing() && ring[4] >= 0 && ring[5] >= 0 && ring[6] >= 0 && ring[7] >= 0; }
};

std::optional<ControlLine> ParseControlLine(const QString& value);

// A file of the program data folder the build generated, as it is installed.
QString GeneratedPath(const QString& relative);
QString SkinsPath(const QString& file);

// The controls of a generated skin file in file order, and the first one with a name.
QList<ControlLine> SkinControls(std::string_view skinFile);
std::optional<ControlLine> SkinControl(std::string_view skinFile, std::string_view name);

// The bit count of a Windows bitmap file, 0 when it is not one.
int BmpBitCount(const QByteArray& file);

// Horizontal and vertical sampling factors of every component of a baseline JPEG, in order.
QList<QPair<int, int>> JpegSamplingFactors(const QByteArray& file);

// The number of images in an ICO file, 0 when it is not one.
int IcoImageCount(const QByteArray& file);

} // namespace skintest
