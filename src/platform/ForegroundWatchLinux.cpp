#include "platform/ForegroundWatch.h"

namespace {

// A desktop we have no way to ask: the feature is off, and the reason says so.
class UnavailableForegroundWatch final : public ForegroundWatch {
public:
    using ForegroundWatch::ForegroundWatch;

    bool IsAvailable() const override { return false; }
    QString UnavailableReason() const override
    {
        return QStringLiteral("This desktop does not tell other programs which window is in front.");
    }
    QString DesktopName() const override { return QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")); }
    ForegroundProgram Current() const override { return {}; }
    std::vector<ForegroundProgram> RunningPrograms() const override { return {}; }
};

}  // namespace

std::unique_ptr<ForegroundWatch> CreateForegroundWatch(QObject* parent)
{
    return std::make_unique<UnavailableForegroundWatch>(parent);
}
