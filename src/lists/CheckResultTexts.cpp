// The texts of the check's results: the results column, and what a row's result says of the file
// that bears its name.
#include "CheckResults.h"
#include "lists/FileListModel.h"

#include <QCoreApplication>

QString CheckResultText(TCheckResult result)
{
    // With no default label, a compiler that checks switches over enumerations can report a result
    // added without a text; None and values outside the enumeration reach the empty return below.
    switch (result) {
    case TCheckResult::None:
        break;
    case TCheckResult::Ok:
        return QStringLiteral("OK");
    case TCheckResult::Renamed:
        return QCoreApplication::translate("CheckResults", "名前違い");
    case TCheckResult::Mismatch:
        return QCoreApplication::translate("CheckResults", "不一致");
    case TCheckResult::NotComputed:
        return QCoreApplication::translate("CheckResults", "未計算");
    case TCheckResult::Missing:
        return QCoreApplication::translate("CheckResults", "ファイルなし");
    case TCheckResult::Unreadable:
        return QCoreApplication::translate("CheckResults", "読めません");
    }
    return QString();
}

// One hexadecimal digit holds four bits, so 32 digits look up the 128-bit algorithms.
QString DigestNameOfLength(qsizetype digits)
{
    // Algorithms that share the width are named together, "A/B".
    const TDigestAlgorithmSet algorithms = DigestAlgorithmsOfBits(quint64(digits) * 4);
    // A negative count wraps when made unsigned above, so the sign is tested here too; 5 digits
    // with no algorithm of 20 bits give "20 ビット".
    if (digits < 0 || algorithms.Empty())
        return QCoreApplication::translate("CheckResults", "%1 ビット").arg(digits * 4);
    QStringList names;
    // Walking the table gives names of one width its order.
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (algorithms.Contains(row.algorithm))
            names << DigestTypeText(int(row.algorithm));
    return names.join(u'/');
}

QString NamedFileDetail(const TNamedFile& file, TCheckResult result)
{
    const QString bearer
        = QCoreApplication::translate("CheckResults", "同名のファイル: ") + file.path + u'\n';
    const QString value = QString::fromLatin1(file.value);
    // Tested before the value, since an unreadable file may have none.
    if (result == TCheckResult::Unreadable)
        return bearer + QCoreApplication::translate("CheckResults", "読めません: ") + file.problem;
    if (result == TCheckResult::Mismatch)
        return bearer + QCoreApplication::translate("CheckResults", "その値: ") + value;
    // Must precede the last return, which would name an empty value by a width of 0 bits.
    if (file.value.isEmpty())
        return bearer + QCoreApplication::translate("CheckResults", "値はまだ計算されていません");
    return bearer + DigestNameOfLength(file.value.size())
        + QCoreApplication::translate("CheckResults", " の値しかありません: ") + value;
}
