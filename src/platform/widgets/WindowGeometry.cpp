#include "WindowGeometry.h"

#include "WindowManagerFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

// The last frame a decorated window reported: the stand-in for windows not yet decorated.
QMargins& LastKnownFrame()
{
    static QMargins frame;
    return frame;
}

// Every window's geometry, so that windows not shown yet are fitted to a new stand-in at once.
std::vector<TWindowGeometry*>& AllGeometries()
{
    static std::vector<TWindowGeometry*> geometries;
    return geometries;
}

// The window manager's word where it gives one, else what Qt makes of the window's frame.
QMargins DesktopFrame(const QWidget& window)
{
    if (const std::optional<QMargins> frame = WindowManagerFrame(window))
        return *frame;
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    // While the window manager puts its frame on, Qt may read the frame window at a size of its
    // own (1 x 1 under openbox): no frame is known yet.
    if (!outer.contains(inner))
        return {};
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom()};
}

} // namespace

QSize InnerSize(QSize outer, const QMargins& frame)
{
    return (outer - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
        .expandedTo(QSize(0, 0));
}

QRect InnerGeometry(const QRect& outer, const QMargins& frame)
{
    return {outer.topLeft() + QPoint(frame.left(), frame.top()), InnerSize(outer.size(), frame)};
}

QRect FitToArea(const QRect& outer, const QRect& area, QSize minimum)
{
    const QSize least = minimum.expandedTo({1, 1});
    const int width = std::max(std::min(outer.width(), area.width()), least.width());
    const int height = std::max(std::min(outer.height(), area.height()), least.height());
    const int left
        = std::max(area.left(), std::min(outer.left(), area.left() + area.width() - width));
    const int top
        = std::max(area.top(), std::min(outer.top(), area.top() + area.height() - height));
    return {left, top, width, height};
}

QRect AvailableAreaFor(const QRect& outer)
{
    const QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestOverlap = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect overlap = screen->geometry().intersected(outer);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (area > bestOverlap) {
            best = screen;
            bestOverlap = area;
        }
    }
    return best != nullptr ? best->availableGeometry() : QRect();
}

TWindowGeometry& TWindowGeometry::Of(QWidget& window)
{
    if (auto* existing = window.findChild<TWindowGeometry*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new TWindowGeometry(window);
}

TWindowGeometry::TWindowGeometry(QWidget& window)
    : QObject(&window)
    , window_(window)
    , frameSource_(DesktopFrame)
{
    window_.installEventFilter(this);
    AllGeometries().push_back(this);
}

TWindowGeometry::~TWindowGeometry()
{
    std::erase(AllGeometries(), this);
}

void TWindowGeometry::SetFrameSource(TFrameSource source)
{
    frameSource_ = std::move(source);
}

QMargins TWindowGeometry::Frame() const
{
    const QMargins frame = frameSource_(window_);
    // A decorated window that reports no frame is not decorated yet.
    if (frame.isNull() && !window_.windowFlags().testFlag(Qt::FramelessWindowHint))
        return LastKnownFrame();
    if (!frame.isNull() && frame != LastKnownFrame()) {
        LastKnownFrame() = frame;
        // A window is fitted before Qt makes it: resizing it while it is being shown would make
        // Qt take the position set for its frame as its inside's.
        for (TWindowGeometry* other : AllGeometries()) {
            if (other->window_.windowHandle() == nullptr && other->fittedFrame_ != frame)
                other->Fit(frame);
        }
    }
    return frame;
}

void TWindowGeometry::SetOuterGeometry(const QRect& outer)
{
    SetOuterSize(outer.size());
    SetOuterPosition(outer.topLeft());
}

void TWindowGeometry::SetRestoredGeometry(const QRect& outer)
{
    const QRect area = AvailableAreaFor(outer);
    SetOuterGeometry(
        area.isNull() ? outer : FitToArea(outer, area, outerMinimum_.value_or(QSize())));
}

void TWindowGeometry::SetOuterPosition(QPoint topLeft)
{
    outerPosition_ = topLeft;
    // Before the window exists, Qt takes a move as the frame's position; afterwards the window's
    // own frame position does that, whether the frame is known yet or not. A hidden window that
    // exists is put where the widget stands when it is shown again, so the widget moves too.
    if (QWindow* handle = window_.windowHandle()) {
        handle->setFramePosition(topLeft);
        if (!window_.isVisible())
            window_.move(topLeft);
    } else {
        window_.move(topLeft);
    }
}

void TWindowGeometry::SetOuterSize(QSize outer)
{
    outerSize_ = outer;
    Fit(Frame());
}

void TWindowGeometry::SetOuterMinimumSize(QSize outer)
{
    outerMinimum_ = outer;
    Fit(Frame());
}

QRect TWindowGeometry::OuterGeometry() const
{
    // A hidden window hears of no frame: its inside stays as it was fitted, so the outer size is
    // that inside under the frame it was fitted for, whatever frame other windows showed since.
    const QMargins frame = window_.isVisible() || !fittedFrame_ ? Frame() : *fittedFrame_;
    const QRect inner = window_.geometry();
    QRect outer(inner.topLeft() - QPoint(frame.left(), frame.top()),
        inner.size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    // The position set stands until the window system has moved the shown window: before the
    // window exists Qt keeps it as the frame's already, and afterwards it arrives later.
    if (outerPosition_)
        outer.moveTopLeft(*outerPosition_);
    return outer;
}

bool TWindowGeometry::SizedByWindowManager() const
{
    return (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

void TWindowGeometry::Fit(const QMargins& frame)
{
    fittedFrame_ = frame;
    if (outerMinimum_)
        window_.setMinimumSize(InnerSize(*outerMinimum_, frame));
    if (outerSize_ && !SizedByWindowManager())
        window_.resize(InnerSize(*outerSize_, frame));
}

void TWindowGeometry::PlaceOnceFramed()
{
    if (!placeWhenFramed_)
        return;
    QWindow* handle = window_.windowHandle();
    const QMargins frame = frameSource_(window_);
    if (handle == nullptr || frame.isNull()) {
        // No event tells when the window manager has put its frame on: look again shortly, for a
        // while (a window manager may leave the window undecorated).
        if (!window_.isVisible() || framePolls_ >= MaximumFramePolls)
            placeWhenFramed_.reset();
        else if (!pollScheduled_) {
            ++framePolls_;
            pollScheduled_ = true;
            QTimer::singleShot(FramePollMilliseconds, this, [this] {
                pollScheduled_ = false;
                PlaceOnceFramed();
            });
        }
        return;
    }
    const QPoint place = *placeWhenFramed_;
    placeWhenFramed_.reset();
    outerPosition_ = place;
    // The inside's position under the frame now known: Qt's frame position would go by the frame
    // margins Qt read before the window was decorated.
    handle->setGeometry({place + QPoint(frame.left(), frame.top()), window_.size()});
}

bool TWindowGeometry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && outerPosition_ && frameSource_(window_).isNull()
        && !window_.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        placeWhenFramed_ = outerPosition_;
        framePolls_ = 0;
    }
    switch (event->type()) {
    case QEvent::Move:
        // The window system's word on the position; a pending move sent at the show is not.
        if (window_.isVisible())
            outerPosition_.reset();
        [[fallthrough]];
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::WindowActivate: {
        const QMargins frame = Frame();
        if (frame != fittedFrame_)
            Fit(frame);
        else if (event->type() == QEvent::Resize && outerSize_ && window_.isVisible()
            && !SizedByWindowManager())
            outerSize_ = OuterSize(); // resized by the user: the new outer size is kept
        PlaceOnceFramed();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
