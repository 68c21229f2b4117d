#include "CheckResults.h"

#include "platform/text/NativeNames.h"
#include "platform/text/SjisCodec.h"

#include <QDir>
#include <unordered_set>

namespace {

// Whether the name has a component "." or "..", or an empty one, which joining it to a folder
// must resolve.
bool NeedsCleaning(QStringView name)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype slash = name.indexOf(u'/', start);
        const QStringView component = name.sliced(start, (slash < 0 ? name.size() : slash) - start);
        if (component.isEmpty() || component == u"." || component == u"..")
            return true;
        if (slash < 0)
            return false;
        start = slash + 1;
    }
}

// Whether the path is `folder` + "/" + `rest`.
bool IsInFolder(QStringView path, QStringView folder, QStringView rest)
{
    if (folder.endsWith(u'/'))
        folder.chop(1);
    return path.size() == folder.size() + 1 + rest.size() && path.startsWith(folder)
        && path[folder.size()] == u'/' && path.endsWith(rest);
}

bool IsBelowFolder(QStringView path, QStringView folder)
{
    if (folder.endsWith(u'/'))
        folder.chop(1);
    return path.size() > folder.size() + 1 && path.startsWith(folder)
        && path[folder.size()] == u'/';
}

bool EndsWithComponents(QStringView path, QStringView name)
{
    return path.size() > name.size() && path.endsWith(name)
        && path[path.size() - name.size() - 1] == u'/';
}

QStringView BaseNameOf(QStringView path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

QByteArrayView BaseNameOf(QByteArrayView path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

char FoldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Values compared without regard to the letter case of A-Z, which is the comparison's equality
// for the hexadecimal values that files have.
struct FoldedHash
{
    std::size_t operator()(QByteArrayView text) const
    {
        std::size_t hash = 14695981039346656037ull;
        for (const char c : text)
            hash = (hash ^ std::uint8_t(FoldedAscii(c))) * 1099511628211ull;
        return hash;
    }
};

struct FoldedEqual
{
    bool operator()(QByteArrayView a, QByteArrayView b) const
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (FoldedAscii(a[i]) != FoldedAscii(b[i]))
                return false;
        }
        return true;
    }
};

// The file that bears the name best, the first of the best in the order that `next` walks the
// files from `file` (-1 ends the walk); -1 when none bears it.
template<typename Next>
qsizetype BestBearer(const TCheckFiles& files, qsizetype file, const Next& next, QStringView name,
    QStringView folder)
{
    qsizetype best = -1;
    TNameFit bestFit = TNameFit::None;
    for (; file >= 0 && bestFit != TNameFit::InFolder; file = next(file)) {
        const TNameFit fit = NameFit(files.PathText(file), name, folder);
        if (fit > bestFit) {
            best = file;
            bestFit = fit;
        }
    }
    return best;
}

} // namespace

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

TCheckResult DecideResult(const TRowFindings& findings)
{
    if (findings.valueFound) {
        return !findings.namesFile || findings.valueFileBearsName ? TCheckResult::Ok
                                                                  : TCheckResult::Renamed;
    }
    switch (findings.named) {
    case TNamedValue::SameWidth:
        return TCheckResult::Mismatch;
    case TNamedValue::OtherWidth:
    case TNamedValue::NoValue:
        return TCheckResult::NotComputed;
    case TNamedValue::Unreadable:
        return TCheckResult::Unreadable;
    case TNamedValue::NoFile:
        break;
    }
    return TCheckResult::Missing;
}

QString CheckedName(QStringView fileName)
{
    if (fileName.startsWith(u' '))
        fileName = fileName.sliced(1);
    QString name = fileName.toString();
    name.replace(u'\\', u'/');
    if (name.startsWith(u"./"))
        name.remove(0, 2);
    return name;
}

TNameFit NameFit(QStringView path, QStringView name, QStringView listFolder)
{
    if (name.isEmpty())
        return TNameFit::None;
    if (name.startsWith(u'/'))
        return path == name ? TNameFit::InFolder : TNameFit::None;
    if (!listFolder.isEmpty()) {
        const bool inFolder = NeedsCleaning(name)
            ? path == QDir::cleanPath(listFolder.toString() + u'/' + name.toString())
            : IsInFolder(path, listFolder, name);
        if (inFolder)
            return TNameFit::InFolder;
    }
    if (!EndsWithComponents(path, name))
        return TNameFit::None;
    return !listFolder.isEmpty() && IsBelowFolder(path, listFolder) ? TNameFit::UnderFolder
                                                                    : TNameFit::Elsewhere;
}

QString TCheckFiles::PathText(qsizetype file) const
{
    return NativeNameText(PathBytes(file));
}

TChecker::TChecker(const TCheckFiles& files, const TCollation& collation, bool ascending,
    std::function<void()> afterMiss)
    : files_(files)
    , order_(collation)
    , ascending_(ascending)
    , afterMiss_(std::move(afterMiss))
{
    const qsizetype count = files_.FileCount();
    bool allHex = order_.HasHexOrder();
    for (qsizetype file = 0; file < count && allHex; ++file)
        allHex = TValueOrder::IsHex(files_.Value(file));
    if (allHex)
        valueIndex_.emplace(count, [this](qsizetype file) { return files_.Value(file); });
}

qsizetype TChecker::FindFileByValue(QByteArrayView value) const
{
    if (value.isEmpty())
        return -1;
    const auto valueOf = [this](qsizetype file) { return files_.Value(file); };
    const auto afterMiss = [this] {
        if (afterMiss_)
            afterMiss_();
    };
    if (valueIndex_ && TValueOrder::IsHex(value)) {
        const std::uint64_t prefix = THexValueIndex::PrefixOf(value);
        return FindValueRow(
            files_.FileCount(),
            [&](qsizetype file) { return valueIndex_->Compare(prefix, value, file, valueOf); },
            ascending_, afterMiss);
    }
    return FindValueRow(
        files_.FileCount(), [&](qsizetype file) { return order_.Compare(value, valueOf(file)); },
        ascending_, afterMiss);
}

TChecker::TFileRange TChecker::FilesWithValueOf(qsizetype found, QByteArrayView value) const
{
    // Files of one value stand together in value order.
    TFileRange range {found, found};
    while (range.first > 0 && order_.Compare(value, files_.Value(range.first - 1)) == 0)
        --range.first;
    while (range.last + 1 < files_.FileCount()
        && order_.Compare(value, files_.Value(range.last + 1)) == 0)
        ++range.last;
    return range;
}

void TChecker::IndexBaseNames()
{
    const qsizetype count = files_.FileCount();
    nextWithBaseName_.assign(std::size_t(count), -1);
    firstByBaseName_.reserve(count);
    // From the last file up, so that each name's chain runs in list order.
    for (qsizetype file = count - 1; file >= 0; --file) {
        const QString baseName = NativeNameText(BaseNameOf(files_.PathBytes(file)));
        const auto first = firstByBaseName_.find(baseName);
        if (first == firstByBaseName_.end()) {
            firstByBaseName_.insert(baseName, file);
        } else {
            nextWithBaseName_[std::size_t(file)] = *first;
            *first = file;
        }
    }
    baseNamesIndexed_ = true;
}

qsizetype TChecker::FileBearingName(QStringView name, QStringView folder)
{
    if (!baseNamesIndexed_)
        IndexBaseNames();
    const auto found = firstByBaseName_.constFind(BaseNameOf(name).toString());
    if (found == firstByBaseName_.constEnd())
        return -1;
    return BestBearer(
        files_, *found, [this](qsizetype file) { return nextWithBaseName_[std::size_t(file)]; },
        name, folder);
}

TNamedValue TChecker::NamedValueOf(qsizetype file, std::uint32_t bits) const
{
    if (file < 0)
        return TNamedValue::NoFile;
    if (files_.ReadFailed(file))
        return TNamedValue::Unreadable;
    const QByteArrayView value = files_.Value(file);
    if (value.isEmpty())
        return TNamedValue::NoValue;
    return quint64(value.size()) * 4 == bits ? TNamedValue::SameWidth : TNamedValue::OtherWidth;
}

TRowVerdict TChecker::Check(const TExpectedRow& row)
{
    const QString name = CheckedName(DecodeSjis(row.fileName));
    TRowFindings findings;
    findings.namesFile = !name.isEmpty();
    TRowVerdict verdict;
    verdict.matchedFile = FindFileByValue(row.value);
    findings.valueFound = verdict.matchedFile >= 0;
    if (findings.valueFound && findings.namesFile) {
        const TFileRange range = FilesWithValueOf(verdict.matchedFile, row.value);
        const qsizetype bearer = BestBearer(
            files_, range.first,
            [&range](qsizetype file) { return file < range.last ? file + 1 : -1; }, name,
            row.listFolder);
        findings.valueFileBearsName = bearer >= 0;
        if (bearer >= 0)
            verdict.matchedFile = bearer;
    } else if (findings.namesFile) {
        verdict.namedFile = FileBearingName(name, row.listFolder);
        findings.named = NamedValueOf(verdict.namedFile, row.bits);
    }
    verdict.result = DecideResult(findings);
    return verdict;
}

std::vector<qsizetype> FilesNotInList(const TCheckFiles& files, qsizetype rowCount,
    const std::function<QByteArrayView(qsizetype row)>& rowValue)
{
    std::unordered_set<QByteArrayView, FoldedHash, FoldedEqual> held;
    held.reserve(std::size_t(rowCount));
    for (qsizetype row = 0; row < rowCount; ++row)
        held.insert(rowValue(row));
    std::vector<qsizetype> extra;
    for (qsizetype file = 0; file < files.FileCount(); ++file) {
        const QByteArrayView value = files.Value(file);
        if (!value.isEmpty() && !held.contains(value))
            extra.push_back(file);
    }
    return extra;
}

QString DigestNameOfLength(qsizetype digits)
{
    switch (digits) {
    case 32:
        return QStringLiteral("MD5");
    case 40:
        return QStringLiteral("SHA1");
    case 64:
        return QStringLiteral("SHA256");
    case 96:
        return QStringLiteral("SHA384");
    case 128:
        return QStringLiteral("SHA512");
    default:
        return QStringLiteral("%1 ビット").arg(digits * 4);
    }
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
