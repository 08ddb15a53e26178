#pragma once

// The application's one identity: its AppStream id, the name of its desktop file and icon, and
// its name on the session bus.
inline constexpr const char* kApplicationId = "io.github.quilbra_mouse.QuilbraMouse";

// The running program's object and interface on the session bus; a new version of the interface
// gets a new name.
inline constexpr const char* kMouseBusPath = "/io/github/quilbra_mouse/QuilbraMouse";
inline constexpr const char* kMouseBusInterface = "io.github.quilbra_mouse.QuilbraMouse1";
inline constexpr const char* kNoReceiverError = "io.github.quilbra_mouse.QuilbraMouse1.Error.NoReceiver";
