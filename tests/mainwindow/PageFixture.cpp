/*
 * PageFixture's start and gestures. SetUp starts the program, waits for its startup work and
 * requires a visible window. The gestures drive a skin directly through HandleMouse rather than
 * through Qt events. Control finds a control by name and throws on unknown names. StepSpin and
 * SlideTo turn a control's geometry into a single ClickAt point.
 */
#include "PageFixture.h"

void PageFixture::SetUp()
{
    program_ = Start();
    ASSERT_EQ(program_->Start(), Program::kRunMessageLoop);
    window = program_->Window();
    ASSERT_TRUE(AwaitStartupWork(*program_));
    ASSERT_TRUE(window->isVisible());
}

const SkinControl& PageFixture::Control(Skin& skin, std::string_view name)
{
    const SkinControl* control = skin.FindButton(name);
    if (!control)
        throw std::invalid_argument("no control " + std::string(name));
    return *control;
}

void PageFixture::ClickAt(Skin& skin, SkinPoint at)
{
    // Three events at one point that differ only in the last argument, which is true only in the
    // middle one.
    skin.HandleMouse(at.x, at.y, true, false);
    skin.HandleMouse(at.x, at.y, true, true);
    skin.HandleMouse(at.x, at.y, true, false);
}

void PageFixture::StepSpin(Skin& skin, std::string_view spin, bool up)
{
    const SkinControl& control = Control(skin, spin);
    ClickAt(skin, (up ? control.SpinUpArea : control.SpinDownArea).Rect.CenterPoint());
}

void PageFixture::SlideTo(Skin& skin, std::string_view slider, int value)
{
    const SkinControl& control = Control(skin, slider);
    // Example: min 1 and max 5 give 4 steps. Value 3 gives position 2, and also 5 − 3 = 2 when
    // reversed.
    const int steps = control.SliderMax - control.SliderMin;
    const int position = control.SliderReversed ? control.SliderMax - value : value - control.SliderMin;
    const SkinArea& track = control.TrackArea;
    if (track.IsRing) {
        // On a ring the angle is a share of the sweep: position 2 of 4 steps lands halfway along
        // it.
        ClickAt(skin, ArcPoint(track.StartAngle, track.MidRadius, track.Sweep * position / steps, track.Center));
        return;
    }
    // The middle of the value's bin: the track is cut into one bin per value.
    const double bin = static_cast<double>(track.Rect.Width()) / (steps + 1);
    ClickAt(skin, {track.Rect.left + static_cast<int>((position + 0.5) * bin), track.Rect.CenterPoint().y});
}
