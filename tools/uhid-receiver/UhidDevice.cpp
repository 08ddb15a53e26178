#include "UhidDevice.h"

#include <linux/uhid.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

UhidDevice::~UhidDevice()
{
    // Closing the control file removes the device too; the explicit destroy says so in order.
    Destroy();
    if (fd_ >= 0)
        close(fd_);
}

bool UhidDevice::OpenControl()
{
    fd_ = open("/dev/uhid", O_RDWR | O_CLOEXEC);
    return fd_ >= 0 || Fail("/dev/uhid");
}

bool UhidDevice::Create(const Identity& identity, std::span<const std::uint8_t> descriptor)
{
    uhid_event event{};
    event.type = UHID_CREATE2;
    uhid_create2_req& req = event.u.create2;
    std::strncpy(reinterpret_cast<char*>(req.name), identity.name.c_str(), sizeof req.name - 1);
    std::strncpy(reinterpret_cast<char*>(req.phys), "uhid-receiver", sizeof req.phys - 1);
    req.rd_size = static_cast<__u16>(std::min(descriptor.size(), sizeof req.rd_data));
    std::copy_n(descriptor.begin(), req.rd_size, req.rd_data);
    req.bus = identity.bus;
    req.vendor = identity.vendorId;
    req.product = identity.productId;
    created_ = Send(&event, sizeof event);
    return created_;
}

bool UhidDevice::Destroy()
{
    if (!created_)
        return true;
    uhid_event event{};
    event.type = UHID_DESTROY;
    created_ = false;
    return Send(&event, sizeof event);
}

bool UhidDevice::SendInput(std::span<const std::uint8_t> report)
{
    uhid_event event{};
    event.type = UHID_INPUT2;
    event.u.input2.size = static_cast<__u16>(std::min(report.size(), sizeof event.u.input2.data));
    std::copy_n(report.begin(), event.u.input2.size, event.u.input2.data);
    return Send(&event, sizeof event);
}

std::optional<UhidDevice::Event> UhidDevice::ReadEvent()
{
    uhid_event event{};
    if (read(fd_, &event, sizeof event) <= 0) {
        Fail("reading /dev/uhid");
        return std::nullopt;
    }
    Event result;
    switch (event.type) {
    case UHID_OPEN:
        result.kind = Event::Kind::Open;
        break;
    case UHID_CLOSE:
        result.kind = Event::Kind::Close;
        break;
    case UHID_OUTPUT:
        if (event.u.output.rtype == UHID_OUTPUT_REPORT) {
            result.kind = Event::Kind::Output;
            const auto size = std::min<std::size_t>(event.u.output.size, sizeof event.u.output.data);
            result.data.assign(event.u.output.data, event.u.output.data + size);
        }
        break;
    case UHID_GET_REPORT:
    case UHID_SET_REPORT:
        Refuse(event);
        break;
    default:
        break;
    }
    return result;
}

// The receiver has no feature reports; an unanswered request would stall the kernel's caller.
bool UhidDevice::Refuse(const uhid_event& request)
{
    uhid_event reply{};
    if (request.type == UHID_GET_REPORT) {
        reply.type = UHID_GET_REPORT_REPLY;
        reply.u.get_report_reply.id = request.u.get_report.id;
        reply.u.get_report_reply.err = EIO;
    } else {
        reply.type = UHID_SET_REPORT_REPLY;
        reply.u.set_report_reply.id = request.u.set_report.id;
        reply.u.set_report_reply.err = EIO;
    }
    return Send(&reply, sizeof reply);
}

bool UhidDevice::Send(const void* event, std::size_t size)
{
    return write(fd_, event, size) == static_cast<ssize_t>(size) || Fail("writing /dev/uhid");
}

bool UhidDevice::Fail(const std::string& what)
{
    error_ = what + ": " + std::strerror(errno);
    return false;
}
