/*
 * Draws a border and a title strip inside a frameless window and places a client widget below the
 * strip. Install makes both as children of the window, and SetClientSize finds them again among
 * those children, so it needs a window that Install has framed. An event filter on the window
 * repaints the strip when the title or the activation changes. A left press on the strip hands the
 * move to the window system or, if that declines, leaves it to the mouse move handler.
 */
#include "CaptionFrame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

QWidget* TCaptionFrame::Install(QWidget& window, QSize clientSize, TBoxes boxes)
{
    // Qt hides a visible window when its flags change, so the window has to be shown after this.
    window.setWindowFlags(window.windowFlags() | Qt::FramelessWindowHint);
    auto* frame = new TCaptionFrame(window);
    const int caption = frame->CaptionHeight();
    // With a caption of 20, a client of 300 x 200 gives a window of 302 x 222.
    window.setFixedSize(clientSize + QSize(2 * BorderWidth, 2 * BorderWidth + caption));
    frame->setGeometry(window.rect());
    if (boxes == TBoxes::Close) {
        frame->closeBox_ = new QToolButton(frame);
        frame->closeBox_->setObjectName(QStringLiteral("CaptionCloseBox"));
        frame->closeBox_->setIcon(frame->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        frame->closeBox_->setAutoRaise(true);
        frame->closeBox_->setFocusPolicy(Qt::NoFocus);
        const int side = caption - 4;
        frame->closeBox_->setGeometry(
            window.width() - BorderWidth - 2 - side, BorderWidth + 2, side, side);
        connect(frame->closeBox_, &QToolButton::clicked, &window, &QWidget::close);
    }
    // Made after the frame, which covers the whole window, so that the client is stacked above it
    // and gets the mouse over its own area.
    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setGeometry({QPoint(BorderWidth, BorderWidth + caption), clientSize});
    return client;
}

void TCaptionFrame::SetClientSize(QWidget& window, QSize clientSize)
{
    auto* frame = window.findChild<TCaptionFrame*>(QString(), Qt::FindDirectChildrenOnly);
    auto* client
        = window.findChild<QWidget*>(QStringLiteral("ClientArea"), Qt::FindDirectChildrenOnly);
    // The close box is placed only in Install and would not follow a new width, so a frame that
    // has one is not accepted here.
    Q_ASSERT(frame != nullptr && client != nullptr && frame->closeBox_ == nullptr);
    window.setFixedSize(
        clientSize + QSize(2 * BorderWidth, 2 * BorderWidth + frame->CaptionHeight()));
    frame->setGeometry(window.rect());
    client->resize(clientSize);
}

TCaptionFrame::TCaptionFrame(QWidget& window)
    : QWidget(&window)
    , window_(window)
{
    setObjectName(QStringLiteral("CaptionFrame"));
    window_.installEventFilter(this);
}

int TCaptionFrame::CaptionHeight() const
{
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).height() + 6;
}

QString TCaptionFrame::CaptionText() const
{
    return window_.windowTitle();
}

bool TCaptionFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ActivationChange)
        update();
    // The base class returns false, so the window still handles the event itself.
    return QWidget::eventFilter(watched, event);
}

void TCaptionFrame::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPalette::ColorGroup group
        = window_.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Dark));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
    // hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect caption(BorderWidth, BorderWidth, width() - 2 * BorderWidth, CaptionHeight());
    painter.fillRect(caption, palette().color(group, QPalette::Highlight));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(group, QPalette::HighlightedText));
    QRect text = caption.adjusted(4, 0, -4, 0);
    if (closeBox_ != nullptr)
        text.setRight(closeBox_->x() - 4);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(CaptionText(), Qt::ElideRight, text.width()));
}

void TCaptionFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || event->position().y() >= CaptionHeight() + BorderWidth)
        return QWidget::mousePressEvent(event);
    // The window system moves the window where it can; elsewhere the window follows the mouse.
    QWindow* handle = window_.windowHandle();
    movingByHand_ = handle == nullptr || !handle->startSystemMove();
    // The offset from the window's corner to the mouse: a press at (110, 55) on a window at (100,
    // 50) keeps (10, 5), so a drag to (210, 105) moves the window to (200, 100).
    grabbedAt_ = event->globalPosition().toPoint() - window_.frameGeometry().topLeft();
}

void TCaptionFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (movingByHand_ && event->buttons().testFlag(Qt::LeftButton))
        window_.move(event->globalPosition().toPoint() - grabbedAt_);
    else
        QWidget::mouseMoveEvent(event);
}
