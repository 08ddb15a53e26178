/*
 * Runs a virtual HID device over /dev/uhid. OpenControl opens the control file, Arrive sends
 * UHID_CREATE2 with the identity and report descriptor, and Send wraps input reports in
 * UHID_INPUT2. OnReady reads one kernel event each time the file is readable: it passes open,
 * close and output reports on through Tell and answers get and set report requests with an error.
 * All writes go through Write, and created_ keeps UHID_DESTROY from being sent when no device
 * exists.
 */
#include "UhidDevice.h"

#include <linux/uhid.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

UhidDevice::UhidDevice(const Identity& identity, std::span<const std::uint8_t> descriptor)
    : identity_(identity), descriptor_(descriptor.begin(), descriptor.end())
{
}

UhidDevice::~UhidDevice()
{
    // Closing the control file removes the device too; the explicit destroy says so in order.
    Remove();
    if (fd_ >= 0)
        close(fd_);
}

bool UhidDevice::OpenControl()
{
    fd_ = open("/dev/uhid", O_RDWR | O_CLOEXEC);
    // On failure the result comes from Fail, which sets Error().
    return fd_ >= 0 || Fail("/dev/uhid");
}

std::string UhidDevice::Describe() const
{
    // 32 bytes hold "uhid xxxx:xxxx" with room to spare.
    char text[32];
    std::snprintf(text, sizeof text, "uhid %04x:%04x", identity_.vendorId, identity_.productId);
    return text;
}

bool UhidDevice::Arrive()
{
    uhid_event event{};
    event.type = UHID_CREATE2;
    uhid_create2_req& req = event.u.create2;
    // Copying one byte less than the field leaves its last byte zero from the zeroed event, so a
    // long name is cut short but still terminated.
    std::strncpy(reinterpret_cast<char*>(req.name), identity_.name.c_str(), sizeof req.name - 1);
    std::strncpy(reinterpret_cast<char*>(req.phys), "uhid-receiver", sizeof req.phys - 1);
    // A descriptor larger than the request's buffer is cut to fit.
    req.rd_size = static_cast<__u16>(std::min(descriptor_.size(), sizeof req.rd_data));
    std::copy_n(descriptor_.begin(), req.rd_size, req.rd_data);
    req.bus = identity_.bus;
    req.vendor = identity_.vendorId;
    req.product = identity_.productId;
    // created_ is set only when the kernel took the whole request.
    created_ = Write(&event, sizeof event);
    return created_;
}

bool UhidDevice::Remove()
{
    if (!created_)
        return true;
    uhid_event event{};
    event.type = UHID_DESTROY;
    // The flag is cleared before writing, so a failed destroy is not sent again.
    created_ = false;
    return Write(&event, sizeof event);
}

bool UhidDevice::Send(std::span<const std::uint8_t> report)
{
    uhid_event event{};
    event.type = UHID_INPUT2;
    // A report longer than the event's buffer is cut to fit, but Tell receives the full report.
    event.u.input2.size = static_cast<__u16>(std::min(report.size(), sizeof event.u.input2.data));
    std::copy_n(report.begin(), event.u.input2.size, event.u.input2.data);
    if (!Write(&event, sizeof event))
        return false;
    Tell(Event::Kind::Sent, report);
    return true;
}

bool UhidDevice::OnReady(short revents)
{
    // Without POLLIN there is nothing to read, which is not an error.
    if (!(revents & POLLIN))
        return true;
    uhid_event event{};
    // End of file (0) and read errors are both failures.
    if (read(fd_, &event, sizeof event) <= 0)
        return Fail("reading /dev/uhid");
    switch (event.type) {
    case UHID_OPEN:
        Tell(Event::Kind::Opened);
        break;
    case UHID_CLOSE:
        Tell(Event::Kind::Closed);
        break;
    case UHID_OUTPUT:
        // Only output reports are passed on; other report types are dropped.
        if (event.u.output.rtype == UHID_OUTPUT_REPORT)
            Tell(
                Event::Kind::Output,
                std::span(event.u.output.data, std::min<std::size_t>(event.u.output.size, sizeof event.u.output.data)));
        break;
    case UHID_GET_REPORT:
    case UHID_SET_REPORT:
        // These requests must be answered, so they go to Refuse.
        return Refuse(event);
    default:
        break;
    }
    return true;
}

// The receiver has no feature reports; an unanswered request would stall the kernel's caller.
bool UhidDevice::Refuse(const uhid_event& request)
{
    uhid_event reply{};
    // The reply carries the request's id, which matches the answer to its request.
    if (request.type == UHID_GET_REPORT) {
        reply.type = UHID_GET_REPORT_REPLY;
        reply.u.get_report_reply.id = request.u.get_report.id;
        reply.u.get_report_reply.err = EIO;
    } else {
        reply.type = UHID_SET_REPORT_REPLY;
        reply.u.set_report_reply.id = request.u.set_report.id;
        reply.u.set_report_reply.err = EIO;
    }
    return Write(&reply, sizeof reply);
}

bool UhidDevice::Write(const void* event, std::size_t size)
{
    // A short write counts as a failure.
    return write(fd_, event, size) == static_cast<ssize_t>(size) || Fail("writing /dev/uhid");
}
