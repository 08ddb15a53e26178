#pragma once

#include <optional>
#include <string>
#include <vector>

// What quilbra-mouse settles before it opens a display: --help, --version, "Destroy", and the
// show request of a start while another instance runs. These need at most a core application
// (for the socket), so they work where no display is. Gives the exit code when the start is
// settled, nothing when the window program has to start.
std::optional<int> StartWithoutDisplay(int& argc, char** argv, const std::vector<std::string>& arguments);
