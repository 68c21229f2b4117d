/*
 * Rebuilds the two design families' substitute lists in Qt's application-wide font table, with the
 * shared Noto family last in both.
 */
#include "FontSubstitutions.h"

#include "platform/widgets/FormLook.h"

#include <QFont>
#include <QStringList>

void RegisterJapaneseFontSubstitutions()
{
    const QString notoCjk = QStringLiteral("Noto Sans CJK JP");
    // Inserting appends to a family's list, so entries left in place would be tried before these.
    QFont::removeSubstitutions(ListFontFamily());
    QFont::removeSubstitutions(WindowFontFamily());
    QFont::insertSubstitutions(
        ListFontFamily(), {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"), notoCjk});
    QFont::insertSubstitutions(WindowFontFamily(),
        {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"), notoCjk});
}
