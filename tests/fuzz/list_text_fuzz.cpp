// The list-text path: a list file's bytes read into lines (UTF-8 detected) and parsed.
// - Parsing the same lines twice gives the same entries, or the same failure.
// - Read as free text (an empty first line selects it), the entries' values and widths are hex
//   runs that a plain scan finds in the lines, in order and line by line, and among them every run
//   of a digest's length but the last of its line (which a tagged line may give another width, or
//   drop for a tag of an algorithm not computed), whatever bytes the lines end in.
// - Read in the md5sum layout (a value line first), every line gives one entry whose value starts
//   the line; a line that is not escaped is value, separator and name.
// - Names made of the input (its pieces between "/"), written to either md5sum list and the whole
//   list parsed back, give one entry per name, each with its value and its name again; read as a
//   file, the UTF-8 list gives the names in Shift-JIS where the list is UTF-8.
#include "FuzzSupport.h"
#include "lists/ListFile.h"
#include "lists/ListWriters.h"
#include "lists/ParseDigestLines.h"
#include "platform/base/Exception.h"
#include "platform/text/SjisCodec.h"
#include "platform/text/Utf8.h"

#include <optional>
#include <string>

namespace {

const QByteArray md5Value = "900150983cd24fb0d6963f7d28e17f72";

struct ParseOutcome
{
    digestListArray entries;
    std::optional<std::string> error;

    friend bool operator==(const ParseOutcome&, const ParseOutcome&) = default;
};

ParseOutcome parse(const TextLines& lines)
{
    try {
        return {ParseDigestLines(lines, TAWKStr()), std::nullopt};
    } catch (const Exception& error) {
        return {{}, error.Message()};
    }
}

std::vector<QByteArray> linesAfter(const QByteArray& first, const TextLines& lines)
{
    std::vector<QByteArray> result {first};
    for (qsizetype i = 0; i < lines.size(); ++i)
        result.push_back(lines[i].toByteArray());
    return result;
}

// The entries of one line against its runs, in order. Within a line only the last run may go
// without an entry, so matching in order cannot take a run for another of the same value.
void checkLineEntries(QByteArrayView line, const digestListArray& entries)
{
    const std::vector<HexRun> runs = ScanHexRuns(line);
    std::size_t entry = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const QByteArrayView run = line.sliced(runs[r].position - 1, runs[r].length);
        if (entry < entries.size() && entries.Value(entry) == run) {
            FUZZ_CHECK(entries.Bits(entry) == quint64(run.size()) * 4);
            ++entry;
        } else {
            FUZZ_CHECK(!IsAcceptedDigestLength(runs[r].length) || r + 1 == runs.size());
        }
    }
    FUZZ_CHECK(entry == entries.size());
}

void checkFreeText(const TextLines& lines)
{
    const ParseOutcome outcome = parse(TextLines::FromLines(linesAfter({}, lines)));
    FUZZ_CHECK(!outcome.error);
    // The whole list's entries are its lines' entries one after another.
    std::size_t entry = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        digestListArray ofLine;
        AppendFreeTextEntries(ofLine, lines[i], TAWKStr());
        checkLineEntries(lines[i], ofLine);
        for (std::size_t e = 0; e < ofLine.size(); ++e, ++entry) {
            FUZZ_CHECK(entry < outcome.entries.size());
            FUZZ_CHECK(outcome.entries.Value(entry) == ofLine.Value(e));
            FUZZ_CHECK(outcome.entries.Bits(entry) == ofLine.Bits(e));
        }
    }
    FUZZ_CHECK(entry == outcome.entries.size());
}

void checkMd5sumLayout(const TextLines& lines)
{
    const ParseOutcome outcome = parse(TextLines::FromLines(linesAfter(md5Value + " *a", lines)));
    FUZZ_CHECK(!outcome.error);
    FUZZ_CHECK(outcome.entries.size() == static_cast<size_t>(lines.size()) + 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const DigestListEntry& entry = outcome.entries[static_cast<size_t>(i) + 1];
        const bool escaped = lines[i].startsWith('\\');
        const QByteArrayView rest = escaped ? lines[i].sliced(1) : lines[i];
        FUZZ_CHECK(rest.startsWith(entry.value));
        FUZZ_CHECK(entry.bits == QByteArray::number(entry.value.size() * 4));
        if (escaped)
            continue;
        const QByteArrayView separator = rest.sliced(
            entry.value.size(), rest.size() - entry.value.size() - entry.fileName.size());
        FUZZ_CHECK(rest.endsWith(entry.fileName));
        FUZZ_CHECK(separator == " *" || separator == " "
            || (separator.isEmpty() && entry.value.isEmpty()));
    }
}

const QByteArray sha1Value = "a9993e364706816aba3e25717850c26c9cd0d89d";

// Rows named by the given bytes, each with a value (MD5 and SHA-1 values in turn).
class NamedFiles : public TListTexts
{
public:
    explicit NamedFiles(const std::vector<QByteArray>& names)
    {
        for (const QByteArray& name : names)
            paths_.push_back("/d/" + name);
    }
    static QByteArray ValueOf(size_t row) { return row % 2 == 0 ? md5Value : sha1Value; }
    int columnCount() const override { return 2; }
    QString caption(int) const override { return QStringLiteral("c"); }
    qsizetype rowCount() const override { return qsizetype(paths_.size()); }
    QString cell(qsizetype row, int column) const override
    {
        return column == 0 ? QString::fromUtf8(paths_[size_t(row)])
                           : QString::fromLatin1(ValueOf(size_t(row)).toUpper());
    }
    QByteArray pathBytes(qsizetype row) const override { return paths_[size_t(row)]; }

private:
    std::vector<QByteArray> paths_;
};

void checkListComesBack(const ParseOutcome& outcome, const std::vector<QByteArray>& names)
{
    FUZZ_CHECK(!outcome.error);
    FUZZ_CHECK(outcome.entries.size() == names.size());
    for (size_t row = 0; row < names.size(); ++row) {
        FUZZ_CHECK(outcome.entries[row].value == NamedFiles::ValueOf(row));
        FUZZ_CHECK(outcome.entries[row].fileName == names[row]);
    }
}

// The pieces of the input between "/", without NUL bytes: up to 8 names of up to 300 bytes.
std::vector<QByteArray> namesOf(const QByteArray& bytes)
{
    std::vector<QByteArray> names;
    for (QByteArray name : bytes.split('/')) {
        name.replace('\0', "");
        if (!name.isEmpty() && name.size() <= 300 && names.size() < 8)
            names.push_back(name);
    }
    return names;
}

void checkWrittenNames(const QByteArray& bytes)
{
    const std::vector<QByteArray> names = namesOf(bytes);
    if (names.empty())
        return;
    const NamedFiles list(names);
    const QByteArray utf8List = Md5sumUtf8ListBytes(list, "/d");
    checkListComesBack(parse(TextLines::FromBytes(utf8List)), names);
    // The Shift-JIS list converts a UTF-8 name that code page 932 holds whole ("?" appears only
    // where the name had one); any other name keeps its bytes.
    std::vector<QByteArray> sjisNames;
    std::vector<QByteArray> convertedNames;
    bool allUtf8 = true;
    for (const QByteArray& name : names) {
        const QByteArray converted = IsValidUtf8(name) ? EncodeSjis(DecodeUtf8(name)) : name;
        sjisNames.push_back(converted.count('?') == name.count('?') ? converted : name);
        convertedNames.push_back(converted);
        allUtf8 = allUtf8 && IsValidUtf8(name);
    }
    checkListComesBack(parse(TextLines::FromBytes(Md5sumListBytes(list))), sjisNames);
    // Read as a file, the UTF-8 list is UTF-8 when every name is (then its names come in
    // Shift-JIS), else Shift-JIS already, its names as written.
    checkListComesBack(parse(ListFileLines(utf8List)), allUtf8 ? convertedNames : names);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size).toByteArray();
    const TextLines lines = ListFileLines(bytes);
    FUZZ_CHECK(parse(lines) == parse(lines));
    checkFreeText(lines);
    checkMd5sumLayout(lines);
    checkWrittenNames(bytes);
    return 0;
}
