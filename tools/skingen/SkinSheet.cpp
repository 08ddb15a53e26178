/*
 * SkinSheet keeps one black picture per scale and state. Paint and PaintStates draw into all of
 * them, and Add and AddRing also record the controls in call order. Write then emits each scale's
 * JPEG state pictures and optional BMP mask, and only after all of them the ini text that names
 * them.
 */
#include "SkinSheet.h"

#include "ImageFiles.h"

#include <QPainter>
#include <QSaveFile>

namespace skingen {
namespace {

// Key in the skin file and file-name suffix of each state picture, in the order of State.
struct StateNames {
    // The name written before '=' in the [SCREEN] section.
    const char* key;
    const char* suffix;
};
// clang-format off
constexpr StateNames kStateNames[] = {
    { "Normal", "normal" },
    { "Over", "over" },
    { "Down", "down" },
    { "Disable", "disable" },
};
// clang-format on

const StateNames& NamesOf(State state)
{
    // Indexed by the enum's value, so kStateNames must stay in the order of State.
    return kStateNames[std::size_t(state)];
}

QString FromView(std::string_view text)
{
    // The size is passed explicitly because a string_view need not be null-terminated.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ControlLine(const SkinControl& control)
{
    const QRect& r = control.rect;
    // The line is name,x,y,w,h; a control "Ok" at (10,20) sized 80x24 gives "Ok,10,20,80,24".
    QString line = QString("%1,%2,%3,%4,%5").arg(control.name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    // A ring control appends eight more fields: the centre, the outer and inner radii, and the
    // arc's start and end points.
    if (control.ring) {
        const RingGeometry& g = *control.ring;
        line += QString(",%1,%2,%3,%4,%5,%6,%7,%8")
                    .arg(g.centre.x())
                    .arg(g.centre.y())
                    .arg(g.outer)
                    .arg(g.inner)
                    .arg(g.arcStart.x())
                    .arg(g.arcStart.y())
                    .arg(g.arcEnd.x())
                    .arg(g.arcEnd.y());
    }
    return line;
}

} // namespace

// The stem drops the 5-character "skin_" and the 4-character ".ini", so "skin_home.ini" gives
// "home"; the name must have that form.
SkinSheet::SkinSheet(std::string_view iniFile, QSize size)
    : iniFile_(FromView(iniFile)), stem_(iniFile_.sliced(5).chopped(4)) // skin_ ... .ini
      ,
      size_(size)
{
    // Every picture starts black at each scale, sized by BlankPicture for that scale.
    for (int scale : kScales)
        for (QImage& picture : pictures_[ScaleIndex(scale)])
            picture = BlankPicture(size, scale, Qt::black);
}

void SkinSheet::Paint(const std::function<void(QPainter&)>& art)
{
    // The same art is drawn for every state; the state argument is ignored.
    PaintStates([&](QPainter& p, State) { art(p); });
}

void SkinSheet::PaintStates(const std::function<void(QPainter&, State)>& art)
{
    for (auto& pictures : pictures_)
        for (State state : kStates) {
            // Each painter ends at the end of its loop body, before the next picture is painted.
            QPainter p(&pictures[std::size_t(state)]);
            p.setRenderHint(QPainter::Antialiasing);
            art(p, state);
        }
}

void SkinSheet::Add(std::string_view name, const QRect& rect, const Look& look)
{
    // Without a look the control is only registered and nothing is drawn.
    if (look)
        PaintStates([&](QPainter& p, State state) { look(p, QRectF(rect), state); });
    // The order of registration gives the Button number in the ini.
    controls_.append({FromView(name), rect, std::nullopt});
}

void SkinSheet::AddRing(std::string_view name, const QRect& rect, const RingGeometry& ring, const Look& look)
{
    PaintStates([&](QPainter& p, State state) { look(p, QRectF(rect), state); });
    controls_.append({FromView(name), rect, ring});
}

QString SkinSheet::PictureFileName(State state) const
{
    // For example "home_over.jpg".
    return QString("%1_%2.jpg").arg(stem_, NamesOf(state).suffix);
}

QImage SkinSheet::MaskImage(int scale) const
{
    // The mask starts white (cut away) and the shape is filled black (kept). It is only called
    // when shape_ is set.
    QImage mask = BlankPicture(size_, scale, Qt::white);
    QPainter p(&mask);
    // No antialiasing: the mask is a hard cut, and grey edge pixels would count as opaque.
    p.fillPath(*shape_, Qt::black);
    return mask;
}

QString SkinSheet::IniText() const
{
    QString text = "[SCREEN]\n";
    if (shape_)
        text += "Mask=" + MaskFileName() + "\n";
    for (State state : kStates)
        text += QString("%1=%2\n").arg(NamesOf(state).key, PictureFileName(state));
    // The start position is written even when unset, as -1,-1.
    text += QString("StartPosi=%1,%2\n").arg(startPosition_.x()).arg(startPosition_.y());
    text += "\n[BUTTONPOS]\n";
    for (qsizetype i = 0; i < controls_.size(); ++i)
        text += QString("Button%1=%2\n").arg(i + 1).arg(ControlLine(controls_[i]));
    // The [THEME] header is written only when there are colours.
    if (!theme_.isEmpty())
        text += "\n[THEME]\n";
    for (const auto& [role, colour] : theme_)
        text += role + "=" + colour.name(QColor::HexRgb).toUpper() + "\n";
    return text;
}

bool SkinSheet::Write(const QDir& skinsDir) const
{
    for (int scale : kScales) {
        // Picture names go through ScaledFileName, so each scale gets its own files.
        for (State state : kStates)
            if (!WriteJpeg(Picture(state, scale), skinsDir.filePath(ScaledFileName(PictureFileName(state), scale))))
                return false;
        if (shape_ && !WriteBmp24(MaskImage(scale), skinsDir.filePath(ScaledFileName(MaskFileName(), scale))))
            return false;
    }
    // QSaveFile replaces the ini only on commit, and it is written last, after every picture
    // succeeded.
    QSaveFile ini(skinsDir.filePath(IniFileName()));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(IniText().toUtf8());
    return ini.commit();
}

} // namespace skingen
