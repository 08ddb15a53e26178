// Tries to grab the keyboard of the X display as any other client would, and lets it go at once.
// Exit status 0: the grab succeeded (no one else holds the keyboard); 1: someone does; 2: no display.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "keyboard-grab-probe: cannot open the display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_grab_keyboard_cookie_t cookie = xcb_grab_keyboard(connection, 0, screens.data->root, XCB_CURRENT_TIME,
                                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)> reply(
        xcb_grab_keyboard_reply(connection, cookie, nullptr), &std::free);
    const int status = reply ? reply->status : -1;
    if (status == XCB_GRAB_STATUS_SUCCESS)
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    xcb_disconnect(connection);
    std::printf(status == XCB_GRAB_STATUS_SUCCESS ? "keyboard free\n" : "keyboard held by another client (%d)\n",
                status);
    return status == XCB_GRAB_STATUS_SUCCESS ? 0 : 1;
}
