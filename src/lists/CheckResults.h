#pragma once

#include "lists/HashChains.h"
#include "lists/ParseDigestLines.h"
#include "lists/ValueSearch.h"
#include "platform/text/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The check of expected rows (the digest list) against the files of the main list: each row is
// looked up by its value, as the comparison always did, and then by the name it gives. The
// digest list window, the results file and the benchmarks all decide a row's result here. Its
// files: CheckNames.cpp (how a name fits a path), CheckResults.cpp (the search and the decision),
// CheckResultTexts.cpp (the results' texts).

// A row's result, in the order the results column sorts by; None for a row never compared.
// Unreadable only comes from a verification, which reads the files a list names.
enum class TCheckResult : std::uint8_t {
    None,
    Ok,
    Renamed,
    Mismatch,
    NotComputed,
    Missing,
    Unreadable
};

inline constexpr std::array<TCheckResult, 6> CheckResultsInOrder {TCheckResult::Ok,
    TCheckResult::Renamed, TCheckResult::Mismatch, TCheckResult::NotComputed, TCheckResult::Missing,
    TCheckResult::Unreadable};

// "OK", "名前違い", "不一致", "未計算", "ファイルなし", "読めません"; empty for None.
QString CheckResultText(TCheckResult result);

// What the file bearing a row's name holds, when no file has the row's value.
enum class TNamedValue : std::uint8_t {
    NoFile, // no file bears the name, or the row gives none
    SameWidth, // a value as wide as the row's: another file than the list describes
    OtherWidth, // a value of another digest type only
    NoValue, // no value yet
    Unreadable, // it could not be read (a verification tried)
};

// What the check found for one row, from which its result follows.
struct TRowFindings
{
    bool valueFound = false; // a file has the row's value
    bool namesFile = false; // the row gives a file name
    bool valueFileBearsName = false; // one of the files with the value bears that name
    TNamedValue named = TNamedValue::NoFile; // when no file has the value
};

// The one rule of a compared row's result.
TCheckResult DecideResult(const TRowFindings& findings);

// The name without the blank that the layouts leave in front of it in GNU's text form (one
// leading blank dropped from a layout's text): the name a row gives for its file.
QString ListedNameText(QString fileName, TNameForm form);

// The name a row gives (its file-name cell), as it is compared with paths: ListedNameText, with
// "\" read as "/" and a leading "./" dropped.
QString CheckedName(QString fileName, TNameForm form = TNameForm::LayoutText);

// How a file's path bears a checked name; a greater fit wins when several files bear it.
enum class TNameFit : std::uint8_t {
    None,
    Elsewhere, // the path's last components are the name
    UnderFolder, // so, and the file lies below the list file's folder
    InFolder, // the path is the name taken relative to that folder (or the absolute name itself)
};

// An empty listFolder (rows pasted, not loaded) has no folder: such rows match by the last
// components alone.
TNameFit NameFit(QStringView path, QStringView name, QStringView listFolder);

// The files rows are checked against, in the order of their values (ascending or descending by
// TValueOrder, the order the comparison sorts the main list in).
class TCheckFiles
{
public:
    virtual ~TCheckFiles() = default;
    virtual qsizetype FileCount() const = 0;
    // The native bytes of the file's path, as the file system gave them.
    virtual QByteArrayView PathBytes(qsizetype file) const = 0;
    // Hexadecimal digits as computed, empty when the file has no value.
    virtual QByteArrayView Value(qsizetype file) const = 0;
    // Whether reading the file failed when a verification digested it.
    virtual bool ReadFailed(qsizetype) const { return false; }
    // The path as the file-name cell shows it.
    QString PathText(qsizetype file) const;
};

// One expected row as the check reads it.
struct TExpectedRow
{
    QByteArrayView value; // bytes as the list gave them
    QByteArrayView fileName; // the same
    std::uint32_t bits = 0;
    QStringView listFolder; // the folder of the list file the row came from; empty when pasted
    TNameEncoding encoding = TNameEncoding::ShiftJis; // how value and name are written
    TNameForm nameForm = TNameForm::LayoutText;
};

struct TRowVerdict
{
    TCheckResult result = TCheckResult::None;
    // A file with the row's value (one bearing the row's name when one does), or -1, and its
    // path as the file-name cell shows it.
    qsizetype matchedFile = -1;
    QString matchedPath;
    // When no file has the value: the file bearing the row's name, or -1, and its path.
    qsizetype namedFile = -1;
    QString namedPath;
};

// Checks rows against files that stay as they are while the checker lives.
class TChecker
{
public:
    // afterMiss runs after each probe of the search that did not match.
    TChecker(const TCheckFiles& files, const TCollation& collation, bool ascending,
        std::function<void()> afterMiss = {});

    // The search of the comparison (FindRowByValue): a file whose value equals `value` without
    // regard to letter case, the one the probes of a binary search reach first, or -1. An empty
    // value (a blank line of a list) matches no file.
    qsizetype FindFileByValue(QByteArrayView value) const;

    TRowVerdict Check(const TExpectedRow& row);

private:
    struct TFileRange
    {
        qsizetype first;
        qsizetype last;
    };
    TFileRange FilesWithValueOf(qsizetype found, QByteArrayView value) const;
    // The file bearing the name (-1 for none) and its path.
    std::pair<qsizetype, QString> FileBearingName(QStringView name, QStringView folder);
    TNamedValue NamedValueOf(qsizetype file, std::uint32_t bits) const;
    void IndexBaseNames();

    const TCheckFiles& files_;
    TValueOrder order_;
    bool ascending_;
    std::function<void()> afterMiss_;
    // The values' prefixes, when every value is hexadecimal and the collation orders them so.
    std::optional<THexValueIndex> valueIndex_;
    // The files by the text of their base name, in list order; made when a row first needs it.
    std::optional<THashChains> baseNames_;
};

// The files that have a value which no row's value equals, letter case not counting, in list
// order ("リストにないファイル").
std::vector<qsizetype> FilesNotInList(const TCheckFiles& files, qsizetype rowCount,
    const std::function<QByteArrayView(qsizetype row)>& rowValue);

// The chosen files (in their order) but those whose path, as the file-name cell shows it, is one of
// `paths`.
std::vector<qsizetype> FilesWithoutPaths(
    const TCheckFiles& files, std::vector<qsizetype> chosen, const std::vector<QStringView>& paths);

// The file bearing a row's name as the row keeps it after a check that found no file with the
// row's value.
struct TNamedFile
{
    QString path;
    QByteArray value; // hexadecimal digits, empty when not computed
    QString problem {}; // why it could not be read, for "読めません"
};

// The tooltip of a "不一致" or "未計算" row: the file bearing the name and what value it has; of a
// "読めません" row, the file and why it could not be read.
QString NamedFileDetail(const TNamedFile& file, TCheckResult result);

// The type text of the algorithms whose values have this many hexadecimal digits ("MD5" for 32),
// or the width in bits for a length no algorithm has.
QString DigestNameOfLength(qsizetype digits);
