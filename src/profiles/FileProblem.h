#pragma once

#include <filesystem>

// Something about one of the user's files that the user must be told: which file, what happened
// to it and why.
struct FileProblem {
    enum Kind {
        Kept,     // could not be used; left as it is, the factory contents are used in memory
        SetAside, // damaged; renamed to setAsideTo, and the factory contents took its place
        NotSaved, // a write failed; the old file is whole and the contents stay in memory
    };
    enum Reason {
        SystemError, // error holds the errno
        NotRegular,  // a folder, FIFO or device is where the file belongs
        Link,        // a symbolic link whose target is missing or damaged
        ForeignLink, // a symbolic link to something that is not the user's own file
    };
    Kind kind = Kept;
    std::filesystem::path path;
    Reason reason = SystemError;
    int error = 0;
    std::filesystem::path setAsideTo;

    static FileProblem Of(Kind kind, const std::filesystem::path& path, Reason reason = SystemError, int error = 0)
    {
        FileProblem problem;
        problem.kind = kind;
        problem.path = path;
        problem.reason = reason;
        problem.error = error;
        return problem;
    }

    bool operator==(const FileProblem&) const = default;
};
