#pragma once

// How the user left a skinned dialog: OK or a confirming button, or anything that cancels (the
// Cancel button, the close mark, Esc, the window system's close command).
enum class DialogAnswer : int { Confirmed = 1, Cancelled = 2 };
