// The list-text path: a list file's bytes read into lines (UTF-8 detected) and parsed.
// - Parsing the same lines twice gives the same entries, or the same failure.
// - Read as free text (an empty first line selects it), the entries are exactly the hex runs of a
//   digest's length that a plain scan finds in the lines, or the parse fails where a line ends
//   inside a double-byte character.
// - Read in the md5sum layout (a value line first), every line gives one entry whose value starts
//   the line; a line that is not escaped is value, separator and name.
// - A name made of the input, written to an md5sum list and parsed back, is the name again.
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

void checkFreeText(const TextLines& lines)
{
    digestListArray expected;
    bool truncated = false;
    for (qsizetype i = 0; i < lines.size() && !truncated; ++i) {
        const ReferenceRuns scan = ScanHexRuns(lines[i]);
        truncated = scan.truncated;
        for (const HexRun run : scan.runs) {
            if (IsAcceptedDigestLength(run.length))
                expected.push_back({lines[i].sliced(run.position - 1, run.length).toByteArray(),
                    QByteArray::number(run.length * 4), QByteArray()});
        }
    }
    const ParseOutcome outcome = parse(TextLines::FromLines(linesAfter({}, lines)));
    FUZZ_CHECK(outcome.error.has_value() == truncated);
    if (!truncated)
        FUZZ_CHECK(outcome.entries == expected);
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

// One row named by the given bytes, with a value.
class OneFile : public TListTexts
{
public:
    explicit OneFile(QByteArray name)
        : path_("/d/" + name)
    {
    }
    int columnCount() const override { return 2; }
    QString caption(int) const override { return QStringLiteral("c"); }
    qsizetype rowCount() const override { return 1; }
    QString cell(qsizetype, int column) const override
    {
        return column == 0 ? QString::fromUtf8(path_) : QString::fromLatin1(md5Value.toUpper());
    }
    QByteArray pathBytes(qsizetype) const override { return path_; }

private:
    QByteArray path_;
};

void checkNameComesBack(const QByteArray& written, const QByteArray& name)
{
    const ParseOutcome outcome = parse(TextLines::FromBytes(written));
    if (outcome.error) {
        // Only a name that leaves the line ending inside a double-byte character fails.
        FUZZ_CHECK(ScanHexRuns(written.chopped(2)).truncated);
        return;
    }
    FUZZ_CHECK(outcome.entries.size() == 1);
    FUZZ_CHECK(outcome.entries[0].value == md5Value);
    FUZZ_CHECK(outcome.entries[0].fileName == name);
}

void checkWrittenNames(QByteArray name)
{
    name.replace('/', "").replace('\0', "");
    if (name.isEmpty() || name.size() > 300)
        return;
    const OneFile list(name);
    checkNameComesBack(Md5sumUtf8ListBytes(list), name);
    // The Shift-JIS list converts a UTF-8 name that code page 932 holds whole ("?" appears only
    // where the name had one); any other name keeps its bytes.
    const QByteArray converted = IsValidUtf8(name) ? EncodeSjis(DecodeUtf8(name)) : name;
    const QByteArray sjisName = converted.count('?') == name.count('?') ? converted : name;
    checkNameComesBack(Md5sumListBytes(list), sjisName);
    // Read as a file, a UTF-8 list gives the name in Shift-JIS, never a failure.
    const ParseOutcome fromFile = parse(ListFileLines(Md5sumUtf8ListBytes(list)));
    FUZZ_CHECK(fromFile.error.has_value() == (fromFile.entries.empty()));
    if (IsValidUtf8(name)) {
        FUZZ_CHECK(!fromFile.error);
        FUZZ_CHECK(fromFile.entries.size() == 1 && fromFile.entries[0].fileName == converted);
    }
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
