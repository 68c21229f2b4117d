#pragma once

#include <QMargins>
#include <optional>

class QWidget;

// The frame the window manager says it put around a top-level window (`_NET_FRAME_EXTENTS` on
// X11), or nothing where the desktop does not say (another platform, a window manager without the
// property, a window not made yet). Null margins: not framed yet, or undecorated.
//
// Qt's own frame margins are no substitute while a window is being framed: Qt may read them
// before the window manager has put its frame on and keep what it read, or make them up from a
// position of the inside relative to the new frame (seen: 0, 0, 2, 25 for 1, 20, 1, 5).
std::optional<QMargins> WindowManagerFrame(const QWidget& window);
