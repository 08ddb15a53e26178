#include "device/HidapiController.h"

#include "device/DeviceLog.h"
#include "device/ReportDescriptor.h"
#include "profiles/Utf8Text.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <hidapi/hidapi.h>
#include <libudev.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// While idle the I/O thread waits this long in a read, so a first write may wait as long.
constexpr int kIdleReadMs = 100;
// After a write the thread reads in short slices, so the next write goes out at once.
constexpr int kBusyReadMs = 1;
constexpr auto kBusyPeriod = std::chrono::seconds(2);
constexpr auto kWriteResultWait = std::chrono::seconds(2);

std::vector<std::uint8_t> ReadReportDescriptor(const std::string& devicePath)
{
    // hidapi 0.13 cannot give the descriptor; sysfs can, without privileges.
    const std::filesystem::path node(devicePath);
    const auto sysfs = std::filesystem::path("/sys/class/hidraw") / node.filename() / "device/report_descriptor";
    std::ifstream in(sysfs, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// hidapi gives names as wide text, code points on Linux.
std::string Utf8(const wchar_t* text)
{
    std::u32string points;
    for (; text && *text; ++text)
        points += static_cast<char32_t>(*text);
    return ToUtf8(points);
}

// hidapi is not thread-safe, not even one reader beside one writer, so this one thread owns the
// handle: it writes what the UI thread queues and reads between writes.
class HidapiDevice final : public HidDevice {
public:
    HidapiDevice(HidDeviceEntry entry, hid_device* handle)
        : HidDevice(std::move(entry)), handle_(handle), io_([this] { Run(); })
    {
    }
    ~HidapiDevice() override { Close(); }

    int WriteReport(std::span<const std::uint8_t> report) override
    {
        std::future<int> result;
        {
            std::lock_guard lock(mutex_);
            if (stopped_)
                return -1;
            writes_.push_back({std::vector<std::uint8_t>(report.begin(), report.end()), {}});
            result = writes_.back().result.get_future();
        }
        if (result.wait_for(kWriteResultWait) != std::future_status::ready)
            return -1;
        return result.get();
    }

    void Close() override
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        if (io_.joinable())
            io_.join();
        if (handle_) {
            hid_close(handle_);
            handle_ = nullptr;
        }
    }

private:
    struct Write {
        std::vector<std::uint8_t> bytes;
        std::promise<int> result;
    };

    void Run()
    {
        auto busyUntil = Clock::now();
        std::uint8_t buffer[256];
        while (!IsStopped()) {
            if (WritePending()) {
                if (!ServeWrites())
                    break;
                busyUntil = Clock::now() + kBusyPeriod;
            }
            const int timeout = Clock::now() < busyUntil ? kBusyReadMs : kIdleReadMs;
            const int n = hid_read_timeout(handle_, buffer, sizeof buffer, timeout);
            if (n < 0)
                break;
            if (n > 0)
                Post(buffer, n);
        }
        // A failed read or write means the device is gone, unless we were asked to stop.
        if (!FailPendingWrites())
            QMetaObject::invokeMethod(
                this, [this] { MarkUnplugged(); }, Qt::QueuedConnection);
    }

    bool ServeWrites()
    {
        std::deque<Write> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(writes_);
        }
        bool alive = true;
        for (Write& w : batch) {
            const int written = alive ? hid_write(handle_, w.bytes.data(), w.bytes.size()) : -1;
            alive = written >= 0;
            w.result.set_value(written);
        }
        return alive;
    }

    // Whether a stop had been asked for.
    bool FailPendingWrites()
    {
        std::lock_guard lock(mutex_);
        const bool wasStopped = stopped_;
        stopped_ = true;
        for (Write& w : writes_)
            w.result.set_value(-1);
        writes_.clear();
        return wasStopped;
    }

    // Devices we claim always number their reports, so the first byte is the report ID.
    void Post(const std::uint8_t* buffer, int length)
    {
        const quint8 reportId = buffer[0];
        QByteArray data(reinterpret_cast<const char*>(buffer + 1), length - 1);
        QMetaObject::invokeMethod(
            this, [this, reportId, data] { emit InputReport(reportId, data); }, Qt::QueuedConnection);
    }

    bool IsStopped()
    {
        std::lock_guard lock(mutex_);
        return stopped_;
    }
    bool WritePending()
    {
        std::lock_guard lock(mutex_);
        return !writes_.empty();
    }

    hid_device* handle_;
    std::mutex mutex_;
    std::deque<Write> writes_;
    bool stopped_ = false;
    std::thread io_;
};

} // namespace

HidapiController::HidapiController(QObject* parent) : HidController(parent)
{
    hid_init();
    udev_ = udev_new();
    if (!udev_)
        return;
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_)
        return;
    udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr);
    if (udev_monitor_enable_receiving(monitor_) < 0)
        return;
    notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &HidapiController::OnUdevEvent);
}

HidapiController::~HidapiController()
{
    delete notifier_;
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
}

void HidapiController::OnUdevEvent()
{
    udev_device* device = udev_monitor_receive_device(monitor_);
    if (!device)
        return;
    const char* action = udev_device_get_action(device);
    const char* node = udev_device_get_devnode(device);
    qCDebug(DeviceLog, "udev %s %s", action ? action : "?", node ? node : "?");
    if (action && node && std::string(action) == "remove")
        MarkPathUnplugged(node);
    udev_device_unref(device);
    emit DeviceChange();
}

std::vector<HidDeviceEntry> HidapiController::Enumerate()
{
    std::vector<HidDeviceEntry> entries;
    std::set<std::string> seen;
    hid_device_info* list = hid_enumerate(0, 0);
    // hidapi lists a node once per usage pair; the descriptor gives all its collections at once.
    for (hid_device_info* info = list; info; info = info->next) {
        if (!info->path || !seen.insert(info->path).second)
            continue;
        const std::vector<std::uint8_t> descriptor = ReadReportDescriptor(info->path);
        const ParsedDescriptor parsed = ParseReportDescriptor(descriptor);
        if (descriptor.empty() || !parsed.Ok() || parsed.collections.empty()) {
            const std::string error = descriptor.empty() ? "cannot be read"
                                      : parsed.Ok()      ? "no top-level collection"
                                                         : parsed.error;
            entries.push_back({info->path, info->vendor_id, info->product_id, {}, error, Utf8(info->product_string)});
            continue;
        }
        for (const TopLevelCollection& caps : parsed.collections)
            entries.push_back({info->path, info->vendor_id, info->product_id, caps, {}, Utf8(info->product_string)});
    }
    hid_free_enumeration(list);
    return entries;
}

std::string HidapiController::OpenProblem(const HidDeviceEntry& entry)
{
    // hidapi keeps no reason, so the node is opened as hidapi opens it: for reading and writing.
    std::FILE* node = std::fopen(entry.path.c_str(), "r+b");
    if (node) {
        std::fclose(node);
        return {};
    }
    return errno == EACCES || errno == EPERM ? std::string(kNoPermission) : std::strerror(errno);
}

std::unique_ptr<HidDevice> HidapiController::OpenDevice(const HidDeviceEntry& entry)
{
    hid_device* handle = hid_open_path(entry.path.c_str());
    if (!handle)
        return nullptr;
    return std::make_unique<HidapiDevice>(entry, handle);
}
