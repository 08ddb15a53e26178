#pragma once

// Where a caption sits across its text rectangle. A control keeps it as its TextAlign: negative
// left, 0 centred, positive right.
enum class LabelAlign : int { Left = -1, Centre = 0, Right = 1 };
