#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// A font of the list windows by its stored name, 12 pixels high.
inline QFont JapaneseFont(const QString& family)
{
    QFont font(family);
    font.setPixelSize(12);
    return font;
}

// Window geometry of the list windows as designed: outer position and size, and the smallest outer
// size the frame can be dragged to (Qt's minimum size is on the window inside the frame).
inline void ApplyMinimumOuterSize(QWidget& window, QSize outer)
{
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    window.setMinimumSize((outer - frame).expandedTo(QSize(0, 0)));
}

// Keeps a control at its designed distance from the right edge of its strip.
inline void KeepAtRightEdge(QWidget& control, int distanceFromRight)
{
    const QWidget* strip = control.parentWidget();
    control.move(strip->width() - distanceFromRight, control.y());
}
