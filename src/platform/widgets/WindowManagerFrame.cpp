/*
 * Asks the X server for the frame margins that the window manager has published on a window. The
 * platform and the window's creation are checked first, then the connection and the property's
 * atom, and a failure at any of these gives nullopt. Only after that is the property read, where
 * an absent or malformed value gives null margins instead.
 */
#include "WindowManagerFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection)
{
    // Interning needs a round trip to the server, so it is done once and the result kept. The 1
    // asks for an existing atom only, giving XCB_ATOM_NONE where the name is unknown.
    static const xcb_atom_t atom = [connection] {
        const char name[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 1, sizeof(name) - 1, name), nullptr),
            &std::free);
        return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    return atom;
}

} // namespace

std::optional<QMargins> WindowManagerFrame(const QWidget& window)
{
    // Only the X11 backend; the offscreen one may offer the interface without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb")
        || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return std::nullopt;
    const xcb_atom_t atom = FrameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
            xcb_get_property(
                connection, 0, xcb_window_t(window.internalWinId()), atom, XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    // Four 32-bit values make 16 bytes; anything else must not be indexed below.
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return QMargins(); // not framed yet
    // left, right, top, bottom
    const auto* extents = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, so extents 1, 1, 20, 5 become margins 1, 20, 1, 5.
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}
