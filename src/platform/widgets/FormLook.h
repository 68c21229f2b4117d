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

// The windows' two design fonts by their stored names: the fixed-pitch one of the lists, the value
// fields and the texts, and the proportional one of the windows' own controls.
inline QString ListFontFamily()
{
    return QStringLiteral("ＭＳ ゴシック");
}

inline QString WindowFontFamily()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

// The lists' font, 12 pixels high, which the settings may change later.
inline QFont ListFont()
{
    return JapaneseFont(ListFontFamily());
}

// The list windows' and the paste window's own font, 12 pixels high.
inline QFont WindowFont()
{
    return JapaneseFont(WindowFontFamily());
}

// The dialogs' own font, 9 points.
inline QFont DialogFont()
{
    return JapanesePointFont(WindowFontFamily(), 9);
}

// Keeps a control at its designed distance from the right edge of its strip.
inline void KeepAtRightEdge(QWidget& control, int distanceFromRight)
{
    const QWidget* strip = control.parentWidget();
    control.move(strip->width() - distanceFromRight, control.y());
}
