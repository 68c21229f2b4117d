/*
 * Builds the texts of file filters and questions; translated parts are looked up at each call, so
 * they follow the translators installed then.
 */
#include "Dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

QString FileTypeFilter(const TFileType& type)
{
    // Label "MD5" with pattern "*.md5" gives "MD5 (*.md5)".
    return type.label + QStringLiteral(" (") + type.pattern + QLatin1Char(')');
}

QString OverwriteQuestion(const QString& fileName)
{
    // Only the last part of the path is shown: "/a/b.md5" asks about "b.md5".
    return QFileInfo(fileName).fileName()
        + QCoreApplication::translate("Dialogs", " は既に存在します。\n上書きしますか？");
}

TQuestionButtons WarningButtons()
{
    return {QStringLiteral("OK"), QCoreApplication::translate("Dialogs", "キャンセル")};
}

TQuestionButtons OverwriteButtons()
{
    return {QCoreApplication::translate("Dialogs", "はい(&Y)"),
        QCoreApplication::translate("Dialogs", "いいえ(&N)")};
}

QString ShiftJisLacksQuestion(const QString& name)
{
    return name
        + QCoreApplication::translate(
            "Dialogs", " は Shift-JIS で書けません。UTF-8 で保存しますか?");
}
