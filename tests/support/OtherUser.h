#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Permissions only bind an ordinary user; the suite often runs as root (CI does). Tests of files a
// user cannot read run their part as "nobody" when the suite is root, else as the user itself.

inline bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

// The ids the unprivileged part runs with: nobody's when root, else our own.
struct TestUser {
    uid_t uid;
    gid_t gid;
};
inline TestUser UnprivilegedUser()
{
    if (!RunningAsRoot())
        return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? TestUser{nobody->pw_uid, nobody->pw_gid} : TestUser{65534, 65534};
}

// Gives path and everything in it to the unprivileged user (nothing to do when that is us).
inline void GiveToUnprivilegedUser(const std::filesystem::path& path)
{
    if (!RunningAsRoot())
        return;
    const TestUser user = UnprivilegedUser();
    if (::lchown(path.c_str(), user.uid, user.gid) != 0)
        std::perror("lchown");
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error)))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
            if (::lchown(entry.path().c_str(), user.uid, user.gid) != 0)
                std::perror("lchown");
}

// Runs body in a child process as the unprivileged user and returns the text it produced; gtest's
// assertions belong in the caller, on that text and on the files.
inline std::string RunUnprivileged(const std::function<std::string()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const TestUser user = UnprivilegedUser();
        if (RunningAsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(2);
        const std::string text = body();
        const bool written = ::write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed with status " + std::to_string(status);
    return text;
}

// A file system mounted over a folder for one test (root only), unmounted at the end.
class TestMount {
public:
    // A tmpfs of bytes size over folder.
    static std::optional<TestMount> Tmpfs(const std::filesystem::path& folder, std::size_t bytes)
    {
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return std::nullopt;
        return TestMount(folder);
    }
    // folder made read-only in place: bound onto itself, then remounted read-only.
    static std::optional<TestMount> ReadOnly(const std::filesystem::path& folder)
    {
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return std::nullopt;
        TestMount bound(folder);
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return std::nullopt;
        return bound;
    }
    TestMount(TestMount&& other) noexcept : folder_(std::move(other.folder_)) { other.folder_.clear(); }
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;
    TestMount& operator=(TestMount&&) = delete;
    ~TestMount()
    {
        if (!folder_.empty())
            ::umount2(folder_.c_str(), MNT_DETACH);
    }

private:
    explicit TestMount(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path folder_;
};

// Why a test that needs root is skipped.
inline constexpr const char* kNeedsRootToMount =
    "mounting a full tmpfs or a read-only bind mount needs root; run the suite as root (CI does) to test this";
