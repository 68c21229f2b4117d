#include "CheckResults.h"

// The check's decision and its search: which file of the main list has a row's value and which
// bears its name, and what the row's result is.

#include "platform/text/NativeNames.h"
#include "platform/text/SjisCodec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

QStringView BaseNameOf(QStringView path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

QByteArrayView BaseNameOf(QByteArrayView path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

// Each byte with A-Z made a-z.
constexpr std::array<char, 256> FoldedBytes = [] {
    std::array<char, 256> table {};
    for (int byte = 0; byte < 256; ++byte)
        table[std::size_t(byte)] = char(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    return table;
}();

char FoldedAscii(char c)
{
    // Where char is signed, a byte of 0x80 or more would be a negative index without the cast.
    return FoldedBytes[std::uint8_t(c)];
}

// A hash of the text that is the same for texts equal but for the letter case of A-Z: eight bytes
// at a time, each with its 0x20 bit set (which makes A-Z a-z and leaves digits as they are).
std::uint64_t FoldedHash(QByteArrayView text)
{
    std::uint64_t hash = 0x243F6A8885A308D3ull ^ std::uint64_t(text.size());
    qsizetype i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // Setting 0x20 makes some other bytes alike too, such as "@" and "`", so equal hashes need
        // FoldedEqual to confirm the match.
        hash = (hash ^ (word | 0x2020202020202020ull)) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    }
    for (; i < text.size(); ++i)
        hash = (hash ^ (std::uint8_t(text[i]) | 0x20)) * 0x100000001B3ull;
    return hash;
}

bool FoldedEqual(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    bool equal = true;
    for (qsizetype i = 0; i < a.size(); ++i)
        equal &= FoldedAscii(a[i]) == FoldedAscii(b[i]);
    return equal;
}

// A hash of a text's UTF-16 code units; ASCII bytes hash as the text they show.
std::uint64_t TextHashStep(std::uint64_t hash, char16_t unit)
{
    return (hash ^ unit) * 0x100000001B3ull;
}

constexpr std::uint64_t TextHashStart = 0xCBF29CE484222325ull;

std::uint64_t TextHash(QStringView text)
{
    std::uint64_t hash = TextHashStart;
    for (const QChar c : text)
        hash = TextHashStep(hash, c.unicode());
    return hash;
}

// Must give what TextHash gives for the same text, since files are indexed through BaseNameHash
// and looked up through TextHash. That holds for bytes below 0x80, which BaseNameHash checks
// before it calls.
std::uint64_t AsciiTextHash(QByteArrayView ascii)
{
    std::uint64_t hash = TextHashStart;
    for (const char c : ascii)
        hash = TextHashStep(hash, char16_t(std::uint8_t(c)));
    return hash;
}

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return std::uint8_t(c) < 0x80; });
}

// The hash of the text a native base name shows, without making the text when it is ASCII. A "\"
// in it counts as "/", as it does in the names rows give.
std::uint64_t BaseNameHash(QByteArrayView baseName)
{
    if (IsAscii(baseName))
        return AsciiTextHash(baseName.sliced(baseName.lastIndexOf('\\') + 1));
    const QString text = NativeNameText(baseName);
    return TextHash(QStringView(text).sliced(text.lastIndexOf(u'\\') + 1));
}

// The file that bears the name best, the first of the best in the order that `next` walks the
// files from `file` (-1 ends the walk), and its path; -1 when none bears it.
template<typename Next>
std::pair<qsizetype, QString> BestBearer(const TCheckFiles& files, qsizetype file, const Next& next,
    QStringView name, QStringView folder)
{
    std::pair<qsizetype, QString> best {-1, QString()};
    TNameFit bestFit = TNameFit::None;
    for (; file >= 0 && bestFit != TNameFit::InFolder; file = next(file)) {
        QString path = files.PathText(file);
        const TNameFit fit = NameFit(path, name, folder);
        // Strictly better, so a tie keeps the earlier file and one that does not fit is not taken.
        // This needs None to be the lowest value of TNameFit and InFolder the highest.
        if (fit > bestFit) {
            best = {file, std::move(path)};
            bestFit = fit;
        }
    }
    return best;
}

// The items 0..hashes.size()-1 by their hashes, each chain in item order. The slots are read in an
// order of their own, so each is asked for some items ahead of its use.
constexpr qsizetype SlotsAhead = 16;

THashChains ChainsOfHashes(const std::vector<std::uint64_t>& hashes)
{
    const auto count = qsizetype(hashes.size());
    THashChains chains(count);
    for (qsizetype item = count - 1; item >= 0; --item) {
        if (item >= SlotsAhead)
            chains.Prefetch(hashes[std::size_t(item - SlotsAhead)]);
        chains.AddFront(hashes[std::size_t(item)], item);
    }
    return chains;
}

// The hash of the text a native path shows (TextHash of the text), without making the text when
// the path is ASCII.
std::uint64_t PathTextHash(const TCheckFiles& files, qsizetype file)
{
    const QByteArrayView bytes = files.PathBytes(file);
    return IsAscii(bytes) ? AsciiTextHash(bytes) : TextHash(files.PathText(file));
}

} // namespace

TCheckResult DecideResult(const TRowFindings& findings)
{
    // The value decides before the name: a file with the right value under another name makes the
    // row Renamed, even if a file of the row's name exists with a different value. A row without a
    // name has nothing to contradict and is Ok.
    if (findings.valueFound) {
        return !findings.namesFile || findings.valueFileBearsName ? TCheckResult::Ok
                                                                  : TCheckResult::Renamed;
    }
    switch (findings.named) {
    case TNamedValue::SameWidth:
        return TCheckResult::Mismatch;
    // A value of another width cannot be compared with the row's, so it tells no more than having
    // no value.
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
    if (order_.HasHexOrder()) {
        valueIndex_ = THexValueIndex::OfHexValues(
            files_.FileCount(), [this](qsizetype file) { return files_.Value(file); });
    }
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
            ascending_, afterMiss, [this](qsizetype file) { valueIndex_->Prefetch(file); });
    }
    return FindValueRow(
        files_.FileCount(), [&](qsizetype file) { return order_.Compare(value, valueOf(file)); },
        ascending_, afterMiss);
}

// Widens one hit to the whole run of equal values, both ends inclusive. `found` must be a valid
// index: with values A B B B C and found = 2 the range is 1 to 3.
TChecker::TFileRange TChecker::FilesWithValueOf(qsizetype found, QByteArrayView value) const
{
    // Files of one value stand together in value order. The index's prefixes tell most
    // neighbours apart without reading their values.
    const bool indexed = valueIndex_ && TValueOrder::IsHex(value);
    const std::uint64_t prefix = indexed ? THexValueIndex::PrefixOf(value) : 0;
    const auto valueOf = [this](qsizetype file) { return files_.Value(file); };
    const auto sameValue = [&](qsizetype file) {
        return indexed ? valueIndex_->Compare(prefix, value, file, valueOf) == 0
                       : order_.Compare(value, valueOf(file)) == 0;
    };
    TFileRange range {found, found};
    while (range.first > 0 && sameValue(range.first - 1))
        --range.first;
    while (range.last + 1 < files_.FileCount() && sameValue(range.last + 1))
        ++range.last;
    return range;
}

void TChecker::IndexBaseNames()
{
    const qsizetype count = files_.FileCount();
    std::vector<std::uint64_t> hashes(static_cast<std::size_t>(count));
    for (qsizetype file = 0; file < count; ++file) {
        // Each path lies in memory of its own: its bytes are asked for some files ahead.
        if (file + SlotsAhead < count)
            __builtin_prefetch(files_.PathBytes(file + SlotsAhead).data());
        hashes[std::size_t(file)] = BaseNameHash(BaseNameOf(files_.PathBytes(file)));
    }
    baseNames_.emplace(ChainsOfHashes(hashes));
}

std::pair<qsizetype, QString> TChecker::FileBearingName(QStringView name, QStringView folder)
{
    // Built at the first row that needs a search by name; a list whose values are all found does
    // without it.
    if (!baseNames_)
        IndexBaseNames();
    // The chain holds the files whose base name has the hash; NameFit compares the names.
    const THashChains& chains = *baseNames_;
    // `name` comes from CheckedName with its backslashes already turned, so cutting at "/" matches
    // the base name that BaseNameHash took from the file.
    return BestBearer(
        files_, chains.First(TextHash(BaseNameOf(name))),
        [&chains](qsizetype file) { return chains.Next(file); }, name, folder);
}

TNamedValue TChecker::NamedValueOf(qsizetype file, std::uint32_t bits) const
{
    if (file < 0)
        return TNamedValue::NoFile;
    // Tested ahead of the value, so a failed read is not reported as a value still to be computed.
    if (files_.ReadFailed(file))
        return TNamedValue::Unreadable;
    const QByteArrayView value = files_.Value(file);
    if (value.isEmpty())
        return TNamedValue::NoValue;
    // A hex digit carries 4 bits: 64 digits give 256, which is SameWidth for a row of 256 bits,
    // whereas 40 digits give 160 and OtherWidth.
    return quint64(value.size()) * 4 == bits ? TNamedValue::SameWidth : TNamedValue::OtherWidth;
}

TRowVerdict TChecker::Check(const TExpectedRow& row)
{
    const QString name = CheckedName(DecodedText(row.fileName, row.encoding), row.nameForm);
    TRowFindings findings;
    findings.namesFile = !name.isEmpty();
    TRowVerdict verdict;
    verdict.matchedFile = FindFileByValue(row.value);
    findings.valueFound = verdict.matchedFile >= 0;
    if (findings.valueFound && findings.namesFile) {
        const TFileRange range = FilesWithValueOf(verdict.matchedFile, row.value);
        auto [bearer, path] = BestBearer(
            files_, range.first,
            [&range](qsizetype file) { return file < range.last ? file + 1 : -1; }, name,
            row.listFolder);
        findings.valueFileBearsName = bearer >= 0;
        if (bearer >= 0) {
            verdict.matchedFile = bearer;
            verdict.matchedPath = std::move(path);
        }
    } else if (findings.namesFile) {
        std::tie(verdict.namedFile, verdict.namedPath) = FileBearingName(name, row.listFolder);
        findings.named = NamedValueOf(verdict.namedFile, row.bits);
    }
    if (verdict.matchedFile >= 0 && verdict.matchedPath.isEmpty())
        verdict.matchedPath = files_.PathText(verdict.matchedFile);
    verdict.result = DecideResult(findings);
    return verdict;
}

std::vector<qsizetype> FilesNotInList(const TCheckFiles& files, qsizetype rowCount,
    const std::function<QByteArrayView(qsizetype row)>& rowValue)
{
    // The rows' values are gathered once, so that a file's hash leads to them in two steps that
    // can each be asked for ahead: the view, then its bytes.
    std::vector<QByteArrayView> rowValues(static_cast<std::size_t>(rowCount));
    std::vector<std::uint64_t> rowHashes(static_cast<std::size_t>(rowCount));
    for (qsizetype row = 0; row < rowCount; ++row) {
        rowValues[std::size_t(row)] = rowValue(row);
        rowHashes[std::size_t(row)] = FoldedHash(rowValues[std::size_t(row)]);
    }
    const THashChains held = ChainsOfHashes(rowHashes);
    const auto isHeld = [&](QByteArrayView value, std::uint64_t hash) {
        for (qsizetype row = held.First(hash); row >= 0; row = held.Next(row)) {
            if (FoldedEqual(rowValues[std::size_t(row)], value))
                return true;
        }
        return false;
    };
    const qsizetype fileCount = files.FileCount();
    constexpr qsizetype Ahead = SlotsAhead;
    std::vector<std::uint64_t> fileHashes(static_cast<std::size_t>(Ahead));
    const auto hashAhead = [&](qsizetype file) {
        // The value's bytes, read by the hash of a file further on still.
        if (file + Ahead < fileCount)
            __builtin_prefetch(files.Value(file + Ahead).data());
        const std::uint64_t hash = FoldedHash(files.Value(file));
        fileHashes[std::size_t(file % Ahead)] = hash;
        held.Prefetch(hash);
    };
    // The first row of the chain of a file `ahead` files on, once its slot has come.
    const auto firstRowAhead = [&](qsizetype file, qsizetype ahead) {
        return file + ahead < fileCount ? held.First(fileHashes[std::size_t((file + ahead) % Ahead)])
                                        : -1;
    };
    for (qsizetype file = 0; file < std::min(fileCount, Ahead); ++file)
        hashAhead(file);
    std::vector<qsizetype> extra;
    for (qsizetype file = 0; file < fileCount; ++file) {
        const QByteArrayView value = files.Value(file);
        const std::uint64_t hash = fileHashes[std::size_t(file % Ahead)];
        if (file + Ahead < fileCount)
            hashAhead(file + Ahead);
        if (const qsizetype row = firstRowAhead(file, Ahead / 2); row >= 0)
            __builtin_prefetch(&rowValues[std::size_t(row)]);
        if (const qsizetype row = firstRowAhead(file, Ahead / 4); row >= 0)
            __builtin_prefetch(rowValues[std::size_t(row)].data());
        if (!value.isEmpty() && !isHeld(value, hash))
            extra.push_back(file);
    }
    return extra;
}

std::vector<qsizetype> FilesWithoutPaths(
    const TCheckFiles& files, std::vector<qsizetype> chosen, const std::vector<QStringView>& paths)
{
    if (paths.empty())
        return chosen;
    // Each text lies in memory of its own: its bytes are asked for some items ahead of their hash.
    std::vector<std::uint64_t> hashes(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i + SlotsAhead < paths.size())
            __builtin_prefetch(paths[i + SlotsAhead].data());
        hashes[i] = TextHash(paths[i]);
    }
    const THashChains held = ChainsOfHashes(hashes);
    hashes.resize(chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (i + SlotsAhead < chosen.size())
            __builtin_prefetch(files.PathBytes(chosen[i + SlotsAhead]).data());
        hashes[i] = PathTextHash(files, chosen[i]);
    }
    // An ASCII path is its own text: it is compared as bytes, never converted.
    const auto isHeld = [&](std::size_t at) {
        if (at + SlotsAhead < chosen.size())
            held.Prefetch(hashes[at + SlotsAhead]);
        const qsizetype first = held.First(hashes[at]);
        if (first < 0)
            return false;
        const QByteArrayView bytes = files.PathBytes(chosen[at]);
        const bool ascii = IsAscii(bytes);
        const QString text = ascii ? QString() : files.PathText(chosen[at]);
        for (qsizetype i = first; i >= 0; i = held.Next(i)) {
            const QStringView path = paths[std::size_t(i)];
            if (ascii ? path == QLatin1StringView(bytes.data(), bytes.size()) : path == text)
                return true;
        }
        return false;
    };
    for (std::size_t at = 0; at < std::min(chosen.size(), std::size_t(SlotsAhead)); ++at)
        held.Prefetch(hashes[at]);
    std::size_t kept = 0;
    for (std::size_t at = 0; at < chosen.size(); ++at) {
        if (!isHeld(at))
            chosen[kept++] = chosen[at];
    }
    chosen.resize(kept);
    return chosen;
}
