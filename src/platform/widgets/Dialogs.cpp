#include "Dialogs.h"

#include <QFileInfo>

QString FileTypeFilter(const TFileType& type)
{
    return type.label + QStringLiteral(" (") + type.pattern + QLatin1Char(')');
}

QString OverwriteQuestion(const QString& fileName)
{
    return QFileInfo(fileName).fileName() + QStringLiteral(" は既に存在します。\n上書きしますか？");
}
