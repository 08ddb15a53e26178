#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string_view>

class QPainter;

namespace skingen {

// The four state pictures of a skin: every control is drawn once per state at the same place.
enum class State { Normal, Over, Down, Disable };
inline constexpr std::array<State, 4> kStates{State::Normal, State::Over, State::Down, State::Disable};

// Every picture is drawn twice: at its size for ordinary screens, and at double resolution for
// screens at 200 % (and, scaled down by the program, at fractional scales).
inline constexpr std::array<int, 2> kScales{1, 2};

// A control whose area is a band between two circles, limited to a clockwise arc.
struct RingGeometry {
    QPoint centre;
    int outer = 0;
    int inner = 0;
    QPoint arcStart;
    QPoint arcEnd;
};

// How a control looks in one state, drawn into its rectangle.
using Look = std::function<void(QPainter&, const QRectF&, State)>;

struct SkinControl {
    QString name;
    QRect rect;
    std::optional<RingGeometry> ring;
};

// One skin file with its pictures, built up control by control and written in one go.
class SkinSheet {
public:
    // iniFile is skin_<stem>.ini; the pictures are <stem>_normal.jpg, ..., <stem>_mask.bmp.
    SkinSheet(std::string_view iniFile, QSize size);

    QSize Size() const { return size_; }
    QRect Rect() const { return QRect(QPoint(0, 0), size_); }
    const QString& IniFileName() const { return iniFile_; }

    // Draws the same art on all four pictures.
    void Paint(const std::function<void(QPainter&)>& art);
    // Draws state-dependent art on each picture.
    void PaintStates(const std::function<void(QPainter&, State)>& art);

    // Registers a control; it is drawn with look when one is given.
    void Add(std::string_view name, const QRect& rect, const Look& look = {});
    void AddRing(std::string_view name, const QRect& rect, const RingGeometry& ring, const Look& look);

    // The window outline: pixels outside shape become white (transparent) in the mask.
    void SetShape(const QPainterPath& shape) { shape_ = shape; }
    void SetStartPosition(QPoint position) { startPosition_ = position; }
    // The [THEME] section: palette role names and their colours, for the program's standard
    // widgets (menus, file and colour dialogs).
    void SetTheme(QList<QPair<QString, QColor>> theme) { theme_ = std::move(theme); }

    // The picture at scale (one of kScales); its device pixel ratio is the scale.
    const QImage& Picture(State state, int scale = 1) const { return pictures_[ScaleIndex(scale)][std::size_t(state)]; }

    bool Write(const QDir& skinsDir) const;

private:
    QString IniText() const;
    QString PictureFileName(State state) const;
    QString MaskFileName() const { return stem_ + "_mask.bmp"; }
    QImage MaskImage(int scale) const;
    static std::size_t ScaleIndex(int scale) { return scale == 1 ? 0 : 1; }

    QString iniFile_;
    QString stem_;
    QSize size_;
    std::array<std::array<QImage, 4>, kScales.size()> pictures_;
    QList<SkinControl> controls_;
    std::optional<QPainterPath> shape_;
    QPoint startPosition_{-1, -1};
    QList<QPair<QString, QColor>> theme_;
};

} // namespace skingen
