#pragma once

#include <stdexcept>
#include <string>

// A failure the user caused or must know about: printed as one line, the program exits with code.
class CliError : public std::runtime_error {
public:
    explicit CliError(const std::string& message, int exitCode = 1) : std::runtime_error(message), code_(exitCode) {}
    int ExitCode() const { return code_; }

private:
    int code_;
};
