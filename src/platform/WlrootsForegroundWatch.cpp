/*
 * Tracks which window is active on a wlroots compositor. The constructor connects to the display
 * and binds the toplevel manager in a first round trip. A second round trip brings the existing
 * windows and their states, and later events are read whenever the display descriptor turns
 * readable. Listener callbacks fill toplevels_, keyed by handle, with a title, an app id and a
 * pending activated flag that OnDone commits. ReadEvents recomputes the window in front after each
 * dispatch and emits Changed only when the program differs from current_; a non-empty reason_
 * marks the watch unusable.
 */
#include "platform/ForegroundBackends.h"
#include "platform/ForegroundProcess.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <QSocketNotifier>
#include <QtDebug>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// One window as the compositor lists it; its state counts once "done" has ended a batch of
// changes.
struct Toplevel {
    QString title;
    QString appId;
    bool activated = false;
    // Set by each state event and copied to activated only by done, so a batch that has only
    // partly arrived never changes the front.
    bool pendingActivated = false;
};

// The manager is bound at no higher version than this, so events of later versions are never sent.
constexpr uint32_t kManagerVersion = 1;

// Follows the activated window of a wlroots compositor (Sway, Hyprland, labwc, Wayfire, river...)
// through zwlr_foreign_toplevel_management_v1, on a Wayland connection of its own. The protocol
// gives no process, so only the app id (and title) are known.
class WlrootsForegroundWatch final : public ForegroundWatch {
public:
    explicit WlrootsForegroundWatch(QObject* parent) : ForegroundWatch(parent), display_(wl_display_connect(nullptr))
    {
        if (!display_) {
            reason_ = QStringLiteral("The Wayland display %1 cannot be reached.")
                          .arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
            return;
        }
        registry_ = wl_display_get_registry(display_);
        wl_registry_add_listener(registry_, &kRegistryListener, this);
        // This round trip delivers the globals, so OnGlobal has bound manager_ by its return if
        // the compositor offers the protocol.
        wl_display_roundtrip(display_);
        if (!manager_) {
            reason_ = QStringLiteral("This Wayland compositor does not list its windows to other programs "
                                     "(it lacks the wlroots foreign toplevel management protocol).");
            return;
        }
        wl_display_roundtrip(display_); // the toplevels and their states
        // Events are read on this thread's event loop through the display's own descriptor.
        notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &WlrootsForegroundWatch::ReadEvents);
        // current_ starts from the states of the second round trip, so the first Changed reports a
        // real switch.
        current_ = ProgramInFront();
    }

    ~WlrootsForegroundWatch() override
    {
        // The notifier goes first so no read starts on a display being torn down; handles, manager
        // and registry are destroyed before the display disconnects.
        notifier_.reset();
        for (auto& [handle, toplevel] : toplevels_)
            zwlr_foreign_toplevel_handle_v1_destroy(handle);
        if (manager_)
            zwlr_foreign_toplevel_manager_v1_destroy(manager_);
        if (registry_)
            wl_registry_destroy(registry_);
        if (display_)
            wl_display_disconnect(display_);
    }

    bool IsAvailable() const override { return reason_.isEmpty(); }
    QString UnavailableReason() const override { return reason_; }
    QString DesktopName() const override
    {
        const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
        return desktop.isEmpty() ? QStringLiteral("Wayland") : desktop;
    }
    ForegroundProgram Current() const override { return current_; }

    std::vector<ForegroundProgram> RunningPrograms() const override
    {
        std::vector<ForegroundProgram> programs;
        // Programs come in the map's handle order, not in stacking order.
        for (const auto& [handle, toplevel] : toplevels_)
            AddRunningProgram(programs, ProgramOf(toplevel));
        return programs;
    }

private:
    static ForegroundProgram ProgramOf(const Toplevel& toplevel)
    {
        ForegroundProgram program;
        program.appId = toplevel.appId;
        program.title = toplevel.title;
        return program;
    }

    ForegroundProgram ProgramInFront() const
    {
        // When more than one window is marked activated, the one with the lowest handle in the map
        // wins.
        const auto active = std::find_if(toplevels_.begin(), toplevels_.end(),
                                         [](const auto& entry) { return entry.second.activated; });
        return active == toplevels_.end() ? ForegroundProgram{} : ProgramOf(active->second);
    }

    // The compositor sends the old window's loss of focus and the new one's gain at once, but they
    // may come in two reads: when no window is left active, a round trip reads the rest first, so
    // no empty front is reported between two programs.
    void ReadEvents()
    {
        // After a failed dispatch or round trip the notifier stays disabled for good, and current_
        // keeps its last value.
        if (wl_display_dispatch(display_) == -1
            || (ProgramInFront().IsEmpty() && wl_display_roundtrip(display_) == -1)) {
            qWarning("The connection to the Wayland compositor was lost; the program in front is no longer followed.");
            notifier_->setEnabled(false);
            return;
        }
        wl_display_dispatch_pending(display_); // what came behind the round trip's reply
        ForegroundProgram program = ProgramInFront();
        // IsSameProgram decides what counts as a change; current_ is replaced either way, so a
        // newer title is still kept without a signal.
        const bool changed = !IsSameProgram(program, current_);
        current_ = std::move(program);
        if (changed)
            emit Changed(current_);
    }

    static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
    {
        auto* watch = static_cast<WlrootsForegroundWatch*>(data);
        // Only the first manager global is bound; later announcements of it are ignored.
        if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) != 0 || watch->manager_)
            return;
        watch->manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, kManagerVersion)));
        zwlr_foreign_toplevel_manager_v1_add_listener(watch->manager_, &kManagerListener, watch);
    }
    static void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

    static void OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
    {
        auto* watch = static_cast<WlrootsForegroundWatch*>(data);
        // A new handle starts with an empty entry, filled by the events that come before its first
        // done.
        watch->toplevels_[handle] = {};
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevelListener, watch);
    }
    static void OnManagerFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager)
    {
        auto* watch = static_cast<WlrootsForegroundWatch*>(data);
        // No more toplevels will come; the handles already listed stay in toplevels_.
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        watch->manager_ = nullptr;
    }

    static Toplevel& ToplevelOf(void* data, zwlr_foreign_toplevel_handle_v1* handle)
    {
        // operator[] makes an entry for a handle not yet listed, so every event finds one.
        return static_cast<WlrootsForegroundWatch*>(data)->toplevels_[handle];
    }
    static void OnTitle(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* title)
    {
        ToplevelOf(data, handle).title = QString::fromUtf8(title);
    }
    static void OnAppId(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appId)
    {
        ToplevelOf(data, handle).appId = QString::fromUtf8(appId);
    }
    // Serves both output_enter and output_leave; outputs are not tracked.
    static void OnOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void OnState(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states)
    {
        const auto* begin = static_cast<const uint32_t*>(states->data);
        // The array holds 32-bit state values and its size is in bytes: 8 bytes are two states.
        const auto* end = begin + states->size / sizeof(uint32_t);
        ToplevelOf(data, handle).pendingActivated =
            std::find(begin, end, uint32_t{ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED}) != end;
    }
    static void OnDone(void* data, zwlr_foreign_toplevel_handle_v1* handle)
    {
        Toplevel& toplevel = ToplevelOf(data, handle);
        toplevel.activated = toplevel.pendingActivated;
    }
    static void OnClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle)
    {
        // Removed from the map before the handle is destroyed, so no later lookup finds it; the
        // front is recomputed at the next ReadEvents.
        static_cast<WlrootsForegroundWatch*>(data)->toplevels_.erase(handle);
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
    }

    static constexpr wl_registry_listener kRegistryListener = {&OnGlobal, &OnGlobalRemoved};
    static constexpr zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {&OnToplevel, &OnManagerFinished};
    // The entries follow the protocol's event order: title, app_id, output_enter, output_leave,
    // state, done, closed.
    static constexpr zwlr_foreign_toplevel_handle_v1_listener kToplevelListener = {
        &OnTitle, &OnAppId, &OnOutput, &OnOutput, &OnState, &OnDone, &OnClosed};

    // Null when the connection failed; the destructor checks it.
    wl_display* display_;
    wl_registry* registry_ = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
    std::map<zwlr_foreign_toplevel_handle_v1*, Toplevel> toplevels_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QString reason_;
    ForegroundProgram current_;
};

} // namespace

std::unique_ptr<ForegroundWatch> CreateWlrootsForegroundWatch(QObject* parent)
{
    // The watch is made even when it cannot work; IsAvailable and UnavailableReason tell the
    // caller.
    return std::make_unique<WlrootsForegroundWatch>(parent);
}
