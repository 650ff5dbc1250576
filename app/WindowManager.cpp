#include "app/WindowManager.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace app {

namespace {

template <typename Reply>
using TReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
TReply<Reply> Owned(Reply* reply) {
    return TReply<Reply>(reply, &std::free);
}

// The window that `window`'s property `atom` names, if it names one.
std::optional<xcb_window_t> WindowProperty(xcb_connection_t* connection, xcb_window_t window,
                                           xcb_atom_t atom) {
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t)) {
        return std::nullopt;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

bool EwmhWindowManagerRuns(xcb_connection_t* connection) {
    constexpr std::string_view name = "_NET_SUPPORTING_WM_CHECK";
    const auto atom = Owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return false;
    }
    // A window manager that ended leaves the root's property behind, naming a window that is
    // gone; the check window's own property tells that it is still there.
    const std::optional<xcb_window_t> check = WindowProperty(connection, screen->root, atom->atom);
    return check && WindowProperty(connection, *check, atom->atom) == check;
}

}  // namespace

bool WindowManagerAnswersMaximize() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return true;
    }
    return EwmhWindowManagerRuns(x11->connection());
}

}  // namespace app
