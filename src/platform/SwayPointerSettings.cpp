/*
 * Reads and changes Sway's pointer acceleration and speed over its i3-ipc Unix socket, opening a
 * new connection for each request. Request frames a message with SwayIpcMessage and reads the
 * fixed header. It checks the magic and that the reply type matches, bounds the length, then reads
 * the body and parses it as JSON. GetMouse and GetMouseSpeed read fields of the first pointer's
 * libinput object; SetMouse and SetMouseSpeed send commands that apply to every pointer.
 */
#include "platform/SwayPointerSettings.h"

#include "platform/PointerMapping.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kMagic[] = "i3-ipc";
constexpr std::size_t kMagicSize = sizeof(kMagic) - 1;
// Six magic bytes, then a 32-bit length and a 32-bit type: 14 bytes in all.
constexpr std::size_t kHeaderSize = kMagicSize + 8;
constexpr int kTimeoutMs = 2000;
// 16 MiB: a reply header claiming more is refused before any buffer is made.
constexpr std::uint32_t kMaxReply = 16u << 20;

class Socket {
public:
    // A failed socket, a path too long for sun_path with its NUL, or a failed connect leaves fd_
    // at -1, and every Write and Read then fails.
    explicit Socket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || path.size() >= sizeof(address.sun_path)) {
            Close();
            return;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
            Close();
    }
    ~Socket() { Close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool Write(const std::string& data)
    {
        std::size_t done = 0;
        while (fd_ >= 0 && done < data.size()) {
            // MSG_NOSIGNAL turns a peer that has closed into an error return instead of SIGPIPE.
            const ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return fd_ >= 0;
    }

    // Exactly size bytes, each wait for them bounded.
    std::optional<std::string> Read(std::size_t size)
    {
        std::string data(size, '\0');
        std::size_t done = 0;
        while (fd_ >= 0 && done < size) {
            pollfd p{fd_, POLLIN, 0};
            // Each wait is bounded by kTimeoutMs, so a sway that sends nothing makes Read fail
            // after 2 s; the whole read may take longer while data keeps arriving.
            if (::poll(&p, 1, kTimeoutMs) <= 0)
                return std::nullopt;
            const ssize_t n = ::recv(fd_, data.data() + done, size - done, 0);
            // Zero means sway closed the connection before sending all size bytes.
            if (n <= 0)
                return std::nullopt;
            done += static_cast<std::size_t>(n);
        }
        return fd_ >= 0 ? std::optional(data) : std::nullopt;
    }

private:
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    int fd_;
};

std::uint32_t ReadWord(const std::string& data, std::size_t offset)
{
    std::uint32_t word = 0;
    // memcpy reads the word at any alignment, in host byte order as the framing uses.
    std::memcpy(&word, data.data() + offset, sizeof(word));
    return word;
}

} // namespace

std::string SwayIpcMessage(std::uint32_t type, const std::string& payload)
{
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string message(kMagic, kMagicSize);
    message.append(reinterpret_cast<const char*>(&length), sizeof(length));
    message.append(reinterpret_cast<const char*>(&type), sizeof(type));
    return message + payload;
}

std::optional<QJsonDocument> SwayPointerSettings::Request(std::uint32_t type, const std::string& payload)
{
    Socket socket(socketPath_);
    if (!socket.Write(SwayIpcMessage(type, payload)))
        return std::nullopt;
    const auto header = socket.Read(kHeaderSize);
    // The length sits at offset 6 and the type at offset 10; a reply to another message type is
    // refused.
    if (!header || header->compare(0, kMagicSize, kMagic) != 0 || ReadWord(*header, kMagicSize + 4) != type)
        return std::nullopt;
    const std::uint32_t length = ReadWord(*header, kMagicSize);
    if (length > kMaxReply)
        return std::nullopt;
    const auto body = socket.Read(length);
    if (!body)
        return std::nullopt;
    QJsonParseError error{};
    QJsonDocument reply = QJsonDocument::fromJson(QByteArray::fromStdString(*body), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return reply;
}

bool SwayPointerSettings::Command(const std::string& command)
{
    const auto reply = Request(kSwayRunCommand, command);
    // An empty array counts as failure too, so a command sway answered with no results is not
    // reported as done.
    if (!reply || !reply->isArray() || reply->array().isEmpty())
        return false;
    for (const QJsonValue& result : reply->array()) {
        // Every result must carry success true; a missing field reads as false.
        if (!result.toObject().value(QStringLiteral("success")).toBool())
            return false;
    }
    return true;
}

QJsonObject SwayPointerSettings::FirstPointer()
{
    const auto reply = Request(kSwayGetInputs, {});
    if (!reply)
        return {};
    // array() of a reply that is not an array is empty, so such a reply gives no pointer.
    for (const QJsonValue& input : reply->array()) {
        const QJsonObject device = input.toObject();
        if (device.value(QStringLiteral("type")).toString() == QStringLiteral("pointer")
            && device.contains(QStringLiteral("libinput")))
            return device.value(QStringLiteral("libinput")).toObject();
    }
    return {};
}

std::optional<MouseAcceleration> SwayPointerSettings::GetMouse()
{
    // The empty object FirstPointer gives when there is no pointer has no accel_profile, so the
    // result is nullopt.
    const QJsonValue profile = FirstPointer().value(QStringLiteral("accel_profile"));
    if (!profile.isString())
        return std::nullopt;
    const bool flat = profile.toString() == QStringLiteral("flat");
    // Any profile other than flat, adaptive included, counts as acceleration on.
    return AccelerationWithDefaultThresholds(!flat);
}

bool SwayPointerSettings::SetMouse(const MouseAcceleration& value)
{
    // Any nonzero acceleration selects adaptive; the thresholds of MouseAcceleration have no Sway
    // setting.
    return Command(std::string("input type:pointer accel_profile ") + (value.acceleration != 0 ? "adaptive" : "flat"));
}

std::optional<int> SwayPointerSettings::GetMouseSpeed()
{
    const QJsonValue speed = FirstPointer().value(QStringLiteral("accel_speed"));
    if (!speed.isDouble())
        return std::nullopt;
    return PointerSpeedFromLibinputSpeed(speed.toDouble());
}

bool SwayPointerSettings::SetMouseSpeed(int speed)
{
    // The pointer speed is converted to libinput's scale and printed as a decimal number in the
    // command.
    return Command("input type:pointer pointer_accel "
                   + QString::number(LibinputSpeedFromPointerSpeed(speed)).toStdString());
}

bool SwayPointerSettings::Takes(PointerSetting setting)
{
    // Only the two settings this class can set through sway commands.
    return setting == PointerSetting::Acceleration || setting == PointerSetting::Speed;
}
