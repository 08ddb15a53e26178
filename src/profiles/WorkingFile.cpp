/*
 * Decides what becomes of a working file after it was read, and moves damaged ones aside.
 * ResolveWorkingFile keeps files that cannot be read, asks for factory contents where a file is
 * missing, and hands damaged files to SetAsideDamagedFile. SetAsideDamagedFile renames the file to
 * a time-stamped name in the same folder, then trims the older copies down to kKeptDamagedCopies.
 * Copies are found by filename prefix and ordered by stamp, then by number; both the naming and
 * the trimming depend on that order.
 */
#include "profiles/WorkingFile.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kDamagedInfix = ".damaged-";

std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX form that fills a caller-owned struct. Every field of the stamp is
    // zero-padded and fixed in width, so comparing stamps as text compares them in time order.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string DamagedPrefix(const std::filesystem::path& path)
{
    return path.filename().string() + std::string(kDamagedInfix);
}

// When a copy was made: its stamp, then the number that tells copies of one second apart.
std::pair<std::string, long> MadeWhen(const std::string& name, std::size_t prefixSize)
{
    const std::string rest = name.substr(prefixSize);
    // The stamp holds one dash of its own, so the second dash after the prefix starts the number:
    // "STAMP-2" gives STAMP and 2, and a name with no second dash gives number 0.
    const std::size_t dash = rest.find('-', rest.find('-') + 1);
    if (dash == std::string::npos)
        return {rest, 0};
    // strtol gives 0 for text that is not a number.
    return {rest.substr(0, dash), std::strtol(rest.c_str() + dash + 1, nullptr, 10)};
}

std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& path)
{
    const std::string prefix = DamagedPrefix(path);
    // A bare file name has an empty parent path; "." then lists the current folder.
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::vector<std::filesystem::path> copies;
    std::error_code error;
    // The error_code form never throws: a folder that cannot be listed yields no copies, and
    // listing stops at the first error.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with(prefix))
            copies.push_back(it->path());
    // The pairs compare stamp text first, then number, so the oldest copy comes first and back()
    // is the newest.
    std::sort(copies.begin(), copies.end(), [&](const auto& a, const auto& b) {
        return MadeWhen(a.filename().string(), prefix.size()) < MadeWhen(b.filename().string(), prefix.size());
    });
    return copies;
}

// A second copy within one second gets "-1", "-2"... after the stamp, above any before it.
std::filesystem::path NewDamagedName(const std::filesystem::path& path)
{
    const std::string prefix = DamagedPrefix(path);
    const std::string stamp = LocalTimeStamp();
    const std::vector<std::filesystem::path> copies = DamagedCopies(path);
    std::string name = prefix + stamp;
    if (!copies.empty()) {
        const auto [lastStamp, lastNumber] = MadeWhen(copies.back().filename().string(), prefix.size());
        // When the newest copy has this second's stamp, or a later one, the new name reuses that
        // stamp with its number plus one. Names therefore never collide and always sort after the
        // last copy: with STAMP-1 last, the next copy is STAMP-2.
        if (lastStamp >= stamp)
            name = prefix + lastStamp + "-" + std::to_string(lastNumber + 1);
    }
    return path.parent_path() / name;
}

void RemoveOldDamagedCopies(const std::filesystem::path& path)
{
    const std::vector<std::filesystem::path> copies = DamagedCopies(path);
    std::error_code error;
    // Removes copies from the front, oldest first, until kKeptDamagedCopies remain: with 5 copies,
    // indexes 0 and 1 go. A failed removal is ignored.
    for (std::size_t i = 0; i + kKeptDamagedCopies < copies.size(); ++i)
        std::filesystem::remove(copies[i], error);
}

FileProblem Kept(const std::filesystem::path& path, FileProblem::Reason reason, int error = 0)
{
    return FileProblem::Of(FileProblem::Kept, path, reason, error);
}

} // namespace

FileProblem SetAsideDamagedFile(const std::filesystem::path& path)
{
    const std::filesystem::path aside = NewDamagedName(path);
    std::error_code error;
    // If the move fails, the file stays where it is and is reported Kept with the system error
    // code, so nothing is written over it.
    std::filesystem::rename(path, aside, error);
    if (error)
        return Kept(path, FileProblem::SystemError, error.value());
    // Trimming runs only after a successful move, so the new copy counts among the ones kept.
    RemoveOldDamagedCopies(path);
    FileProblem problem = FileProblem::Of(FileProblem::SetAside, path);
    problem.setAsideTo = aside;
    return problem;
}

WorkingFileLoad ResolveWorkingFile(const std::filesystem::path& path, const ChecksummedFileCheck& check,
                                   bool contentsValid)
{
    const bool good = check.status == ChecksummedFileCheck::Good && contentsValid;
    WorkingFileLoad load;
    if (good) {
        load.good = true;
        return load;
    }
    // Unreadable, not-regular and link cases are tested before Missing, so a link whose status is
    // Missing is kept rather than replaced by factory contents.
    if (check.status == ChecksummedFileCheck::Unreadable)
        load.problem = Kept(path, FileProblem::SystemError, check.error);
    else if (check.status == ChecksummedFileCheck::NotRegular)
        load.problem = Kept(path, FileProblem::NotRegular);
    else if (check.link)
        load.problem = Kept(path, FileProblem::Link);
    else if (check.status == ChecksummedFileCheck::Missing)
        load.writeFactory = true;
    else
        load.problem = SetAsideDamagedFile(path);
    // Factory contents are written only when the file is missing or was actually moved aside. A
    // failed move yields a Kept problem and leaves writeFactory false.
    load.writeFactory = load.writeFactory || (load.problem && load.problem->kind == FileProblem::SetAside);
    return load;
}
