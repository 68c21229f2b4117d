#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>
#include <optional>

class QWidget;

// The inside of a window under a frame, for an outer size or rectangle.
QSize InnerSize(QSize outer, const QMargins& frame);
QRect InnerGeometry(const QRect& outer, const QMargins& frame);

// An outer geometry fitted to an area of the screen: its size at most the area's and at least
// `minimum` (which wins where the two disagree), placed wholly inside the area where it fits and
// otherwise at the area's top left, so its title bar can be reached.
QRect FitToArea(const QRect& outer, const QRect& area, QSize minimum);

// The available area (without panels) of the screen a rectangle is on: the one it overlaps most,
// else the primary screen. Null when there is no screen.
QRect AvailableAreaFor(const QRect& outer);

// The outer geometry of a top-level window: position, size and minimum size given for the frame,
// the window manager's decoration included, while Qt sizes the inside. The frame is known only
// once the window manager has decorated the window, after its first show; until then the last
// frame seen on another window stands in (windows not made yet are fitted to it as soon as it is
// seen), and the inside is fitted again whenever the frame turns out different, so the outer size
// stays what was asked. Positions are the frame's
// top-left corner and are left to the window system, which keeps it where it was put.
class TWindowGeometry : public QObject
{
    Q_OBJECT

public:
    using TFrameSource = std::function<QMargins(const QWidget&)>;

    // The geometry of `window`, made on first use and owned by the window.
    static TWindowGeometry& Of(QWidget& window);
    ~TWindowGeometry() override;

    void SetOuterGeometry(const QRect& outer);
    // A geometry kept from an earlier run, fitted to the screen it is on (FitToArea with the
    // outer minimum size) before it is set: it may come from another screen or be made up.
    void SetRestoredGeometry(const QRect& outer);
    void SetOuterPosition(QPoint topLeft);
    void SetOuterSize(QSize outer);
    // The smallest outer size the frame can be dragged to.
    void SetOuterMinimumSize(QSize outer);

    // As the window is now, frame included; what was set, once the frame is known.
    QRect OuterGeometry() const;
    QSize OuterSize() const { return OuterGeometry().size(); }
    // The frame as known now, or the stand-in while this window's frame is not known yet.
    QMargins Frame() const;

    // Where the frame is read from; by default the window's frame geometry less its geometry.
    // Tests inject the frame that a window manager would report.
    void SetFrameSource(TFrameSource source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TWindowGeometry(QWidget& window);
    void Fit(const QMargins& frame);
    // Maximised or full screen: the size is the window manager's, and the outer size set or
    // dragged last comes back when the window is restored.
    bool SizedByWindowManager() const;
    // Puts the frame where it was asked once the window's own frame is known (see
    // placeWhenFramed_).
    void PlaceOnceFramed();

    QWidget& window_;
    TFrameSource frameSource_;
    // The frame the inside was last fitted for, once it was.
    std::optional<QMargins> fittedFrame_;
    std::optional<QPoint> outerPosition_;
    std::optional<QSize> outerSize_;
    std::optional<QSize> outerMinimum_;
    // The position a window shown before its frame was known is to take once it is: until then
    // the window system takes a frame position as the inside's.
    std::optional<QPoint> placeWhenFramed_;
    int framePolls_ = 0;
    bool pollScheduled_ = false;
    static constexpr int FramePollMilliseconds = 20;
    static constexpr int MaximumFramePolls = 100;
};
