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

// Keeps a control at its designed distance from the right edge of its strip.
inline void KeepAtRightEdge(QWidget& control, int distanceFromRight)
{
    const QWidget* strip = control.parentWidget();
    control.move(strip->width() - distanceFromRight, control.y());
}
