#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

// A font of the windows by its stored name ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", which the font
// substitutions render with the installed Japanese fonts), `pixels` high: 12 for the list windows'
// design font.
inline QFont JapaneseFont(const QString& family, int pixels = 12)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// The same in points: the dialogs are designed in 9-point fonts.
inline QFont JapanesePointFont(const QString& family, int points)
{
    QFont font(family);
    font.setPointSize(points);
    return font;
}

// Keeps a control at its designed distance from the right edge of its strip.
inline void KeepAtRightEdge(QWidget& control, int distanceFromRight)
{
    const QWidget* strip = control.parentWidget();
    control.move(strip->width() - distanceFromRight, control.y());
}
