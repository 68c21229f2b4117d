/*
 * Brings a checksum list up to date with its folder: it splits the list into lines, checks the
 * file of each entry, then walks the folder and appends lines for files no entry names. Kept lines
 * are written back byte for byte, even when their file has changed; only lines of missing files
 * can be dropped, when pruning is asked for. The entries must be gone through before the walk,
 * because they fill the set of names that tells which walked files are new. The list is replaced
 * once, at the end, and only when a line was added or dropped.
 */
#include "ListUpdate.h"

#include "check/FileProblems.h"
#include "check/ListedFiles.h"
#include "check/ListedNames.h"
#include "digest/DigestComponentSet.h"
#include "digest/FileDigest.h"
#include "lists/FileAdding.h"
#include "lists/FileListModel.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/DigestAlgorithms.h"
#include "platform/text/InterfaceTranslation.h"
#include "platform/text/SjisCodec.h"
#include "platform/text/Utf8.h"

#include <QByteArrayList>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

// How a list's lines are written: GNU's "VALUE  NAME" (or "VALUE *NAME"), BSD's tagged
// "TAG (NAME) = VALUE", or an .sfv's "NAME VALUE".
enum class TLineLayout { Gnu, Tagged, Sfv };

// One line of the list as it stands: its bytes with their line end, and what it names.
struct TListLine
{
    // Written back as it is when the line is kept, so spacing, letter case and line end survive an
    // update.
    QByteArray bytes;
    bool isEntry = false;
    TLineLayout layout = TLineLayout::Gnu;
    QByteArray tag; // a tagged line's tag as written
    QByteArray name; // unescaped, in the list's encoding
    QByteArray value;
    bool binaryMarker = false; // GNU's "*" before the name
};

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsHexRun(QByteArrayView text)
{
    // An empty text is no run, so a tagged line that ends after ") = " is not taken for an entry.
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (!IsHexDigit(c))
            return false;
    return true;
}

// GNU's escaped name (a line that starts with "\"): "\\" is "\", "\n" a line feed, "\r" a CR.
QByteArray Unescaped(QByteArrayView name)
{
    QByteArray plain;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Both characters of a pair are consumed together, so an escaped backslash followed by "n"
        // gives a backslash and an "n", not a line feed. A backslash before any other character is
        // dropped, and one at the very end stays.
        if (name[i] == '\\' && i + 1 < name.size()) {
            const char next = name[++i];
            plain += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            plain += name[i];
        }
    }
    return plain;
}

bool NeedsEscape(QByteArrayView name)
{
    return name.contains('\n') || name.contains('\r') || name.contains('\\');
}

QByteArray Escaped(QByteArrayView name)
{
    QByteArray escaped;
    for (const char c : name)
        escaped += c == '\n' ? QByteArray("\\n")
            : c == '\r'      ? QByteArray("\\r")
            : c == '\\'      ? QByteArray("\\\\")
                             : QByteArray(1, c);
    return escaped;
}

// Reads a line's text (without its line end) as one of the layouts; false when it is none. An
// .sfv list's lines are only read in its own layout.
bool ReadEntry(QByteArrayView text, bool sfvList, TListLine& line)
{
    if (sfvList) {
        // "NAME VALUE", eight hex digits after the last blank.
        const qsizetype last = text.lastIndexOf(' ');
        // In "a b.txt 1A2B3C4D" the last blank is at 7 and the size is 16, so 16 - 7 - 1 = 8
        // digits follow and the blank inside the name does no harm.
        if (last <= 0 || text.size() - last - 1 != 8 || !IsHexRun(text.sliced(last + 1)))
            return false;
        line.layout = TLineLayout::Sfv;
        // Trimming removes the padding of lists that align their values in a column.
        line.name = text.first(last).trimmed().toByteArray();
        line.value = text.sliced(last + 1).toByteArray();
        return !line.name.isEmpty();
    }
    // The leading backslash marks the name as escaped in both the tagged and the GNU layout, so it
    // is taken off before either is tried.
    const bool escaped = text.startsWith('\\');
    const QByteArrayView body = escaped ? text.sliced(1) : text;
    // Tagged: "TAG (NAME) = VALUE"; the name may hold ") = ", the value never does.
    const qsizetype open = body.indexOf(" (");
    // For "MD5 (a) = VALUE", open is 3 and close is 6: the name starts at 5 and is 6 - 3 - 2 = 1
    // character long. The tag may hold no blank, which keeps a GNU line whose name has parentheses
    // from being read as tagged.
    const qsizetype close = body.lastIndexOf(") = ");
    if (open > 0 && close > open && !body.first(open).contains(' ')
        && IsHexRun(body.sliced(close + 4))) {
        line.layout = TLineLayout::Tagged;
        line.tag = body.first(open).toByteArray();
        const QByteArrayView name = body.sliced(open + 2, close - open - 2);
        line.name = escaped ? Unescaped(name) : name.toByteArray();
        line.value = body.sliced(close + 4).toByteArray();
        return true;
    }
    // GNU: "VALUE  NAME" or "VALUE *NAME".
    const qsizetype blank = body.indexOf(' ');
    // The size test must come before the look at body[blank + 1], which would otherwise read past
    // the end of a line that stops at its first blank.
    if (blank > 0 && IsHexRun(body.first(blank)) && blank + 2 <= body.size()
        && (body[blank + 1] == ' ' || body[blank + 1] == '*')) {
        line.layout = TLineLayout::Gnu;
        line.value = body.first(blank).toByteArray();
        line.binaryMarker = body[blank + 1] == '*';
        const QByteArrayView name = body.sliced(blank + 2);
        line.name = escaped ? Unescaped(name) : name.toByteArray();
        return !line.name.isEmpty();
    }
    return false;
}

QByteArrayView WithoutLineEnd(QByteArrayView line)
{
    // Tested before the bare line feed, as a CR left behind would become part of a GNU name or
    // spoil the hex digits of the other layouts.
    if (line.endsWith("\r\n"))
        return line.chopped(2);
    if (line.endsWith('\n'))
        return line.chopped(1);
    return line;
}

std::vector<TListLine> SplitLines(const QByteArray& bytes, bool sfvList)
{
    std::vector<TListLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype feed = bytes.indexOf('\n', start);
        // A last line without a line feed runs to the end of the bytes, so the lines joined
        // together always give the whole file again.
        const qsizetype end = feed < 0 ? bytes.size() : feed + 1;
        TListLine line;
        line.bytes = bytes.sliced(start, end - start);
        // This is a view into line.bytes, which must stay unchanged until ReadEntry has copied the
        // name and value out of it.
        const QByteArrayView text = WithoutLineEnd(line.bytes);
        // A ";" starts a comment only in an .sfv list; elsewhere such a line goes through
        // ReadEntry like the others.
        const bool comment = text.startsWith('#') || (sfvList && text.startsWith(';'));
        line.isEntry = !comment && ReadEntry(text, sfvList, line);
        lines.push_back(std::move(line));
        start = end;
    }
    return lines;
}

QByteArray BaseName(QByteArrayView path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return path.sliced(slash + 1).toByteArray();
}

bool EndsWithNoCase(QByteArrayView text, QByteArrayView end)
{
    // The size test guards the slice, whose start would be negative for a text shorter than the
    // ending.
    return text.size() >= end.size()
        && text.sliced(text.size() - end.size()).compare(end, Qt::CaseInsensitive) == 0;
}

// The algorithm a list's file name tells: a whole name or an extension the table gives it.
std::optional<TDigestAlgorithm> AlgorithmOfListName(QByteArrayView name)
{
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
        for (const std::string_view whole : row.listFileNames)
            if (name == QByteArrayView(whole.data(), qsizetype(whole.size())))
                return row.algorithm;
        // The dot is put in front so that a name merely ending in the extension's letters does not
        // match. Whole names above must match exactly, while extensions match in either letter
        // case.
        for (const std::string_view extension : row.listExtensions)
            if (EndsWithNoCase(
                    name, "." + QByteArray(extension.data(), qsizetype(extension.size()))))
                return row.algorithm;
    }
    return std::nullopt;
}

bool MatchesWordList(QByteArrayView name, const TWordList& names, bool extensions)
{
    for (const std::string_view word : names) {
        const QByteArray text(word.data(), qsizetype(word.size()));
        if (extensions ? EndsWithNoCase(name, "." + text) : name == text)
            return true;
    }
    return false;
}

// Whether a file's name makes it a checksum list, left out of the lists it is beside.
bool IsChecksumListName(QByteArrayView name)
{
    if (AlgorithmOfListName(name) || MatchesWordList(name, AnyAlgorithmListFileNames, false)
        || MatchesWordList(name, ForeignListFileNames, false)
        || MatchesWordList(name, ForeignListExtensions, true))
        return true;
    for (const std::string_view pattern : AnyAlgorithmListNamePatterns) {
        // Each pattern is "*" and a fixed ending.
        const std::string_view ending = pattern.substr(1);
        // Letter case counts for these endings, unlike for the extensions.
        if (name.endsWith(QByteArrayView(ending.data(), qsizetype(ending.size()))))
            return true;
    }
    return false;
}

// The algorithm a line's value is checked with: its tag's, else the list's own where the width
// fits, else the first of its width; .sfv values are CRC32.
std::optional<TDigestAlgorithm> AlgorithmOfLine(
    const TListLine& line, std::optional<TDigestAlgorithm> listAlgorithm)
{
    // Each hex digit holds 4 bits, so a value of 64 digits is 256 bits wide.
    const std::uint64_t bits = std::uint64_t(line.value.size()) * 4;
    if (line.layout == TLineLayout::Sfv)
        return DigestAlgorithmOfCommandLineName("crc32");
    if (line.layout == TLineLayout::Tagged) {
        const auto tagged = DigestAlgorithmOfTag(
            std::string_view(line.tag.constData(), std::size_t(line.tag.size())));
        // A known tag whose width differs from the value's is passed over, and the choice goes on
        // as for a line without a tag.
        if (tagged && DigestAlgorithmRow(*tagged).bits == bits)
            return tagged;
    }
    // In a list of a 256-bit algorithm, a value of 32 digits is 128 bits wide, so the list's
    // algorithm is not used for it and the width decides.
    if (listAlgorithm && DigestAlgorithmRow(*listAlgorithm).bits == bits)
        return listAlgorithm;
    return DigestAlgorithmsOfBits(bits).First();
}

// The list's main algorithm: what its name tells, else the one most of its lines have.
std::optional<TDigestAlgorithm> MainAlgorithm(
    QByteArrayView listName, const std::vector<TListLine>& lines)
{
    // The name wins even when the lines disagree with it; they are counted only when it tells
    // nothing.
    if (const auto named = AlgorithmOfListName(listName))
        return named;
    std::map<TDigestAlgorithm, qsizetype> counts;
    std::optional<TDigestAlgorithm> main;
    for (const TListLine& line : lines) {
        if (!line.isEntry)
            continue;
        // No list algorithm is passed, since that is what is being worked out: a line counts for
        // its tag's algorithm or for the first of its width.
        const auto algorithm = AlgorithmOfLine(line, std::nullopt);
        if (algorithm && ++counts[*algorithm] > (main ? counts[*main] : 0))
            main = algorithm;
    }
    return main;
}

// "a/./b//c" as "a/b/c": paths from a list and from the walk compared as texts.
QByteArray NormalPath(QByteArrayView path)
{
    QByteArrayList kept;
    for (const QByteArray& segment : path.toByteArray().split('/'))
        if (!segment.isEmpty() && segment != ".")
            kept << segment;
    // Only empty and "." segments go. A ".." stays as written, so two paths that differ by one do
    // not compare equal even if they reach the same file.
    return (path.startsWith('/') ? QByteArray("/") : QByteArray()) + kept.join('/');
}

// A new file's name as the list writes it: relative to the list's folder, in its encoding (a
// Shift-JIS list gets the name's Shift-JIS bytes where the code page holds every character).
QByteArray NameInList(QByteArrayView path, QByteArrayView folder, TNameEncoding encoding)
{
    // The path must lie under the folder. With "/home/x" the slice of "/home/x/a/b" starts at 7 +
    // 1 and gives "a/b"; the root folder already ends with its slash, so nothing is added there.
    QByteArray name = path.sliced(folder.size() + (folder.endsWith('/') ? 0 : 1)).toByteArray();
    // File names are bytes and need not be UTF-8; one that is not cannot be converted and is
    // written as it is.
    if (encoding == TNameEncoding::ShiftJis && IsValidUtf8(name)) {
        const QString text = DecodeUtf8(name);
        const QByteArray sjis = EncodeSjis(text);
        // Decoding back shows whether the code page held every character. If one was lost, the
        // listed name would no longer lead to the file, so the original bytes are used instead.
        if (DecodeValidSjis(sjis) == text)
            return sjis;
    }
    return name;
}

// The layout, tag, marker, letter case and line end new lines copy from the list's first entry
// (its first line's end; a list without entries gets GNU's text form in lower case, LF).
struct TNewLineForm
{
    TLineLayout layout = TLineLayout::Gnu;
    QByteArray tag;
    bool binaryMarker = false;
    bool upperCase = false;
    QByteArray lineEnd = "\n";
};

TNewLineForm FormOfList(const std::vector<TListLine>& lines, TDigestAlgorithm main, bool sfvList)
{
    TNewLineForm form;
    if (sfvList) {
        form.layout = TLineLayout::Sfv;
        form.upperCase = true; // as .sfv tools write their values
    }
    // Only the first line is looked at, entry or not, so a list with mixed line ends gets new
    // lines in the style of its first.
    if (!lines.empty() && lines.front().bytes.endsWith("\r\n"))
        form.lineEnd = "\r\n";
    // The first tag of the main algorithm's row is read whatever the layout, so that row must have
    // at least one.
    const std::string_view mainTag = *DigestAlgorithmRow(main).tags.begin();
    form.tag = QByteArray(mainTag.data(), qsizetype(mainTag.size()));
    for (const TListLine& line : lines) {
        if (!line.isEntry)
            continue;
        form.layout = line.layout;
        form.binaryMarker = line.binaryMarker;
        // A value of digits only, such as "12345678", is the same in both cases and counts as
        // lower case. For an .sfv list this overrides the upper case set above.
        form.upperCase = line.value.toUpper() == line.value && line.value.toLower() != line.value;
        // Copied only from an entry that is checked with the main algorithm, because new values
        // are digests of that one; otherwise the tag from the table stays.
        if (line.layout == TLineLayout::Tagged && AlgorithmOfLine(line, main) == main)
            form.tag = line.tag;
        // Later entries are not looked at, even when they are written differently.
        break;
    }
    return form;
}

QByteArray NewLine(const TNewLineForm& form, const QByteArray& name, std::string value)
{
    QByteArray hex = QByteArray::fromStdString(value);
    hex = form.upperCase ? hex.toUpper() : hex.toLower();
    switch (form.layout) {
    case TLineLayout::Sfv:
        return name + ' ' + hex + form.lineEnd;
    case TLineLayout::Tagged:
        // The backslash in front tells a reader to unescape the name, as ReadEntry does, so it is
        // written only when the name was escaped.
        return NeedsEscape(name)
            ? '\\' + form.tag + " (" + Escaped(name) + ") = " + hex + form.lineEnd
            : form.tag + " (" + name + ") = " + hex + form.lineEnd;
    case TLineLayout::Gnu:
        break;
    }
    const QByteArray marker = form.binaryMarker ? " *" : "  ";
    return NeedsEscape(name) ? '\\' + hex + marker + Escaped(name) + form.lineEnd
                             : hex + marker + name + form.lineEnd;
}

// Digests files, one component per algorithm made when first needed.
class TDigester
{
public:
    // The upper-case hex digest, or "" when the file could not be read.
    std::string Digest(const QByteArray& path, TDigestAlgorithm algorithm)
    {
        // The component is kept for the digester's lifetime, so a list of many files with one
        // algorithm makes it once.
        auto& component = owned_[std::size_t(algorithm)];
        if (!component)
            component = MakeDigestComponent(algorithm);
        // Only the slot of the wanted algorithm is filled, with a pointer that owned_ keeps alive;
        // the set itself lasts for this one call.
        TDigestComponents components {};
        components[std::size_t(algorithm)] = component.get();
        TSilentReporter reporter;
        return ComputeFileDigestText(
            components, path.toStdString(), std::uint8_t(algorithm), reporter);
    }

private:
    class TSilentReporter : public TFileDigestReporter
    {
    public:
        // Messages are dropped, which leaves the empty digest as the caller's sign of failure.
        void ShowMessage(const std::string&) override { }
    };
    std::array<std::unique_ptr<TDCP_hash>, DigestAlgorithmCount> owned_;
};

bool ReadWhole(const QByteArray& path, QByteArray& bytes, QByteArray& error)
{
    const int handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        error = SystemErrorText(errno);
        return false;
    }
    char block[65536];
    for (;;) {
        // One read may return less than a block, so only a return of 0 ends the loop. A read
        // interrupted by a signal is tried again.
        const ssize_t read = ::read(handle, block, sizeof block);
        if (read > 0) {
            bytes.append(block, read);
        } else if (read == 0) {
            break;
        } else if (errno != EINTR) {
            // The text is made before close, which may change errno.
            error = SystemErrorText(errno);
            ::close(handle);
            return false;
        }
    }
    ::close(handle);
    return true;
}

TListUpdate Trouble(const QByteArray& error)
{
    TListUpdate result;
    // Nothing but the status and the error is filled in, so findings gathered before the trouble
    // are not reported.
    result.status = ListUpdateTrouble;
    result.error = error;
    return result;
}

} // namespace

TListUpdate UpdateList(
    const QByteArray& listPath, bool prune, const std::function<void()>& letMessagesRun)
{
    // Calling an empty std::function throws, and UpdateListsWithoutWindow passes none, so the test
    // is made here once for all uses.
    const auto letRun = [&letMessagesRun] {
        if (letMessagesRun)
            letMessagesRun();
    };
    QByteArray bytes;
    QByteArray error;
    if (!ReadWhole(listPath, bytes, error))
        return Trouble(error);
    const QByteArray listName = BaseName(listPath);
    const qsizetype slash = listPath.lastIndexOf('/');
    // For a list directly under the root the slash is at 0 and first(0) would be empty, so the
    // root is named outright.
    const QByteArray folder = slash <= 0 ? QByteArray("/") : listPath.first(slash);
    // The whole text decides, comments included. A list in plain ASCII is valid UTF-8 and counts
    // as that.
    const TNameEncoding encoding
        = IsValidUtf8(bytes) ? TNameEncoding::Utf8 : TNameEncoding::ShiftJis;
    const bool sfvList = EndsWithNoCase(listName, ".sfv");
    std::vector<TListLine> lines = SplitLines(bytes, sfvList);
    const std::optional<TDigestAlgorithm> main = MainAlgorithm(listName, lines);
    // Given up before any file is digested, since new lines could not be written without a main
    // algorithm.
    if (!main)
        return Trouble("no line of the list tells its algorithm");

    TListUpdate result;
    TDigester digester;
    std::set<QByteArray> named;
    // Collects the list's new text in the old order; whatever is not added to it is dropped from
    // the file.
    QByteArray kept;
    for (TListLine& line : lines) {
        // Comments, blank lines and lines of no known layout keep their place.
        if (!line.isEntry) {
            kept += line.bytes;
            continue;
        }
        // Every path the name could mean is noted, not just the one found, and in the same normal
        // form as the walk's paths, so that the walk does not add a listed file a second time.
        for (const QByteArray& candidate : ListedPathCandidates(line.name, encoding, folder))
            named.insert(NormalPath(candidate));
        const TListedFile file = FindListedFile(line.name, encoding, folder);
        const QByteArray printed = PrintedName(line.name, encoding);
        if (!file.IsFile()) {
            // No file and no problem text means the file is missing. One that has a problem is
            // reported as unreadable and its line is kept even when pruning.
            if (file.problem.isEmpty()) {
                result.findings.push_back({printed, TListedFileState::Missing});
                if (prune) {
                    ++result.pruned;
                    continue;
                }
            } else {
                result.findings.push_back({printed, TListedFileState::Unreadable});
            }
            kept += line.bytes;
            continue;
        }
        // Kept before the digest is compared: a changed file is reported, but its recorded value
        // is not replaced by the new one.
        kept += line.bytes;
        const std::optional<TDigestAlgorithm> algorithm = AlgorithmOfLine(line, main);
        if (!algorithm)
            continue; // a value of a width no algorithm has: kept, not judged
        // The digest comes in upper case, hence the comparison below that ignores letter case.
        const std::string digest = digester.Digest(file.path, *algorithm);
        letRun();
        if (digest.empty())
            result.findings.push_back({printed, TListedFileState::Unreadable});
        else if (QByteArray::fromStdString(digest).compare(line.value, Qt::CaseInsensitive) != 0)
            result.findings.push_back({printed, TListedFileState::Changed});
    }

    TFileListModel walked;
    TFileAdder adder(walked, [&letRun] {
        letRun();
        return true;
    });
    // The root already ends with its slash and must not get a second one.
    adder.AddFolderFiles(folder.endsWith('/') ? folder : folder + '/');
    const QByteArray listItself = NormalPath(listPath);
    // Taken from the lines as they were read, so a pruned entry can still set the form of the new
    // ones.
    const TNewLineForm form = FormOfList(lines, *main, sfvList);
    QByteArray appended;
    for (const TFileRow& row : walked.Rows()) {
        const QByteArray path = NormalPath(row.path);
        // The list itself and other checksum lists are left out; a list's own digest would be
        // wrong as soon as its line was written into it.
        if (path == listItself || named.contains(path) || IsChecksumListName(BaseName(path)))
            continue;
        const QByteArray name = NameInList(row.path, folder, encoding);
        // New files get the main algorithm, even in a list whose entries use several.
        const std::string digest = digester.Digest(row.path, *main);
        letRun();
        if (digest.empty()) {
            // Reported apart from the findings, so an unreadable new file does not change the
            // status.
            result.unreadableNew.push_back(PrintedName(name, encoding));
            continue;
        }
        appended += NewLine(form, name, digest);
        result.added.push_back(PrintedName(name, encoding));
    }
    // Without this the first new line would join a last line that has no line feed. With nothing
    // to append, that line stays unended.
    if (!appended.isEmpty() && !kept.isEmpty() && !kept.endsWith('\n'))
        kept += form.lineEnd;
    kept += appended;

    // Findings alone do not touch the list, so checking an otherwise complete list leaves the file
    // as it was.
    if (!result.added.empty() || result.pruned > 0) {
        try {
            ReplaceFileAtomically(listPath.toStdString(),
                std::string_view(kept.constData(), std::size_t(kept.size())));
        } catch (const std::exception& failure) {
            // The names collected as added are left behind with the old result, since the list was
            // not replaced.
            return Trouble(failure.what());
        }
    }
    // Only findings about listed files count as a change; a run that just added or pruned nothing
    // but found all entries intact reports none.
    result.status = result.findings.empty() ? ListUpdateNothingChanged : ListUpdateChanged;
    return result;
}

QByteArray FindingLine(const TListUpdateFinding& finding)
{
    switch (finding.state) {
    case TListedFileState::Missing:
        return finding.name + ": MISSING";
    case TListedFileState::Changed:
        return finding.name + ": CHANGED";
    case TListedFileState::Unreadable:
        break;
    }
    return finding.name + ": FAILED open or read";
}

int UpdateListsWithoutWindow(
    const std::vector<QByteArray>& lists, bool prune, std::FILE* out, std::FILE* err)
{
    int status = ListUpdateNothingChanged;
    for (const QByteArray& list : lists) {
        const TListUpdate update = UpdateList(list, prune);
        for (const TListUpdateFinding& finding : update.findings)
            std::fprintf(out, "%s\n", FindingLine(finding).constData());
        // Flushed before the messages on err, so that the two keep their order when both go to the
        // same terminal.
        std::fflush(out);
        for (const QByteArray& name : update.unreadableNew)
            std::fprintf(err, "orvex: %s: FAILED open or read: not added\n", name.constData());
        if (update.status == ListUpdateTrouble)
            std::fprintf(err, "orvex: %s: %s\n", list.constData(), update.error.constData());
        std::fflush(err);
        // A list in trouble does not stop the ones after it; the highest status met is the one
        // returned.
        status = std::max(status, update.status);
    }
    return status;
}

QString ListUpdateSummary(const TListUpdate& update, const QString& listName)
{
    QStringList parts;
    // Shown even when it is 0, unlike the parts below, which appear only when they have something
    // to tell.
    parts << InterfaceText("ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "%1 件追加"))
                 .arg(update.added.size());
    // The order here is the order of the parts in the summary, whatever the order of the findings.
    const std::pair<TListedFileState, QString> kinds[] = {
        {TListedFileState::Changed,
            InterfaceText("ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "変更"))},
        {TListedFileState::Missing,
            InterfaceText("ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "なし"))},
        {TListedFileState::Unreadable,
            InterfaceText("ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "読めません"))},
    };
    for (const auto& [state, caption] : kinds) {
        QStringList names;
        for (const TListUpdateFinding& finding : update.findings)
            if (finding.state == state)
                names << QString::fromUtf8(finding.name);
        // The names are filled in last, because each arg call replaces markers in the text so far
        // and a file name may itself hold something like "%2".
        if (!names.isEmpty())
            parts << InterfaceText("ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "%1 %2 件 (%3)"))
                         .arg(caption)
                         .arg(names.size())
                         .arg(names.join(QStringLiteral(", ")));
    }
    if (update.pruned > 0)
        parts << InterfaceText("ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "%1 行削除"))
                     .arg(update.pruned);
    if (!update.unreadableNew.empty())
        parts << InterfaceText(
            "ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "読めずに追加しなかったファイル %1 件"))
                     .arg(update.unreadableNew.size());
    // Depends on the findings alone, as the status does, so a list that only gained files is still
    // called unchanged.
    const QString verdict = update.findings.empty()
        ? InterfaceText("ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "変化なし"))
        : InterfaceText("ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "変化あり"));
    // One arg call with all three texts replaces the markers in a single pass, so a "%3" inside a
    // list or file name is left as it is.
    return InterfaceText("ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "%1 を更新 (%2): %3"))
        .arg(listName, verdict,
            parts.join(InterfaceText("ListUpdate", QT_TRANSLATE_NOOP("ListUpdate", "、"))));
}
