#pragma once

#include <functional>

class QWidget;

// Runs work once the message loop runs; when window is on screen by then, after its first paint
// (or, should none come, half a second later), so that the work does not hold up the window's
// first showing.
void RunAfterFirstPaint(QWidget& window, std::function<void()> work);
