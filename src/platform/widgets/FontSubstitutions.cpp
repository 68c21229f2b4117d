/*
 * Rebuilds Qt's substitution lists for two font families, each ending in notoCjk.
 */
#include "FontSubstitutions.h"

#include <QFont>
#include <QStringList>

void RegisterJapaneseFontSubstitutions()
{
    const QString notoCjk = QStringLiteral("Noto Sans CJK JP");
    // insertSubstitutions appends to the family's list, so entries left there would be tried
    // first.
    QFont::removeSubstitutions(QStringLiteral("ＭＳ ゴシック"));
    QFont::removeSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"));
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
        {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"), notoCjk});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
        {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"), notoCjk});
}
