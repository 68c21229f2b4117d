// The texts of the check's results: the results column, and what a row's result says of the file
// that bears its name.
#include "CheckResults.h"

#include "lists/FileListModel.h"

QString CheckResultText(TCheckResult result)
{
    switch (result) {
    case TCheckResult::None:
        break;
    case TCheckResult::Ok:
        return QStringLiteral("OK");
    case TCheckResult::Renamed:
        return QStringLiteral("名前違い");
    case TCheckResult::Mismatch:
        return QStringLiteral("不一致");
    case TCheckResult::NotComputed:
        return QStringLiteral("未計算");
    case TCheckResult::Missing:
        return QStringLiteral("ファイルなし");
    case TCheckResult::Unreadable:
        return QStringLiteral("読めません");
    }
    return QString();
}

QString DigestNameOfLength(qsizetype digits)
{
    // Algorithms that share the width are named together, "A/B".
    const TDigestAlgorithmSet algorithms = DigestAlgorithmsOfBits(quint64(digits) * 4);
    if (digits < 0 || algorithms.Empty())
        return QStringLiteral("%1 ビット").arg(digits * 4);
    QStringList names;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (algorithms.Contains(row.algorithm))
            names << DigestTypeText(int(row.algorithm));
    return names.join(u'/');
}

QString NamedFileDetail(const TNamedFile& file, TCheckResult result)
{
    const QString bearer = QStringLiteral("同名のファイル: ") + file.path + u'\n';
    const QString value = QString::fromLatin1(file.value);
    if (result == TCheckResult::Unreadable)
        return bearer + QStringLiteral("読めません: ") + file.problem;
    if (result == TCheckResult::Mismatch)
        return bearer + QStringLiteral("その値: ") + value;
    if (file.value.isEmpty())
        return bearer + QStringLiteral("値はまだ計算されていません");
    return bearer + DigestNameOfLength(file.value.size()) + QStringLiteral(" の値しかありません: ")
        + value;
}
