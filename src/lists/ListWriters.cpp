#include "ListWriters.h"

#include "platform/base/AtomicFile.h"
#include "platform/text/SjisCodec.h"
#include "platform/text/Utf8.h"

#include <QFile>
#include <optional>

namespace {

constexpr int fileNameColumn = 0;
constexpr int valueColumn = 1;
constexpr QByteArrayView lineEnd("\r\n");

enum class TListEncoding { ShiftJis, Utf8 };

// Lower-cases A-Z only; done on the characters, so a double-byte character is never altered.
QString asciiLowerCase(QString text)
{
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}

QByteArray encoded(const QString& text, TListEncoding encoding)
{
    return encoding == TListEncoding::Utf8 ? text.toUtf8() : EncodeSjis(text);
}

// A path from the file system as a Shift-JIS text: a UTF-8 path is converted ("?" for what code
// page 932 lacks); a path in any other encoding (such as Shift-JIS itself) is kept as its bytes,
// so that it still names the file.
QByteArray sjisPath(QByteArrayView path)
{
    return IsValidUtf8(path) ? EncodeSjis(DecodeUtf8(path)) : path.toByteArray();
}

// A name in an md5sum list, whose names must name files: as a Shift-JIS text, except that a
// UTF-8 name holding a character that code page 932 lacks keeps its bytes, as with "?" in its
// place it would name no file at all.
QByteArray encodedName(QByteArrayView name, TListEncoding encoding)
{
    if (encoding == TListEncoding::Utf8)
        return name.toByteArray();
    QByteArray sjis = sjisPath(name);
    return sjis.count('?') == name.count('?') ? sjis : name.toByteArray();
}

QByteArrayView baseName(QByteArrayView path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

bool holdsLineEnd(QByteArrayView name)
{
    return name.contains('\n') || name.contains('\r');
}

// The path relative to the folder when it lies below it, else the whole path.
QByteArrayView relativePath(QByteArrayView path, QByteArrayView folder)
{
    if (folder.endsWith('/'))
        folder.chop(1);
    if (path.size() > folder.size() + 1 && path.startsWith(folder) && path[folder.size()] == '/')
        return path.sliced(folder.size() + 1);
    return path;
}

// Where the lines' names come from and how they end: the Part's list holds base names and ends
// its lines with CR LF; the list for other tools names files relative to its folder, LF alone.
struct TLineShape
{
    TListEncoding encoding;
    std::optional<QByteArrayView> listFolder; // none: base names
    QByteArrayView lineEnd;
};

QByteArray md5sumListBytes(const TListTexts& list, const TLineShape& shape)
{
    bool several = false;
    const std::optional<TDigestAlgorithm> sole = SoleAlgorithm(list, several);
    const TListLayout layout = several ? TListLayout::Tagged
        : sole                         ? DigestAlgorithmRow(*sole).layout
                                       : TListLayout::Md5sum;
    const QByteArrayView lineEnd = layout == TListLayout::Md5sum ? shape.lineEnd : "\n";
    QByteArray bytes;
    for (qsizetype row = 0; row < list.rowCount(); ++row) {
        const QString value = list.cell(row, valueColumn);
        if (value.isEmpty())
            continue;
        const QByteArray path = list.pathBytes(row);
        const QByteArrayView listed
            = shape.listFolder ? relativePath(path, *shape.listFolder) : baseName(path);
        const TListEncoding encoding = shape.encoding;
        const TDigestAlgorithm algorithm = list.algorithm(row).value_or(TDigestAlgorithm::MD5);
        bytes
            .append(DigestLine(encoded(asciiLowerCase(value), encoding),
                encodedName(listed, encoding), algorithm, layout))
            .append(lineEnd);
    }
    return bytes;
}

void appendQuoted(QByteArray& line, QByteArrayView field)
{
    line.append('"').append(field).append('"');
}

// Whether a spreadsheet that opens the CSV would take the cell for a formula and run it; quoting
// the field does not stop that.
bool startsAsFormula(QByteArrayView field)
{
    return !field.isEmpty() && QByteArrayView("=+-@\t\r").contains(field.front());
}

// A data cell of a CSV file: quoted with its quotes doubled; one that a spreadsheet would run as a
// formula (names come from lists found anywhere: "=HYPERLINK(...)") begins with "'", which
// spreadsheets read as "text follows". Values and sizes never begin so.
void appendQuotedCell(QByteArray& line, QByteArray field)
{
    if (startsAsFormula(field))
        field.prepend('\'');
    // A quote byte is never the second byte of a Shift-JIS character.
    appendQuoted(line, field.replace('"', "\"\""));
}

} // namespace

std::optional<TDigestAlgorithm> TListTexts::algorithm(qsizetype row) const
{
    const QByteArray type = cell(row, 2).toLatin1();
    return DigestAlgorithmOfTypeText(std::string_view(type.constData(), std::size_t(type.size())));
}

QByteArray DigestLine(
    QByteArrayView value, QByteArrayView name, TDigestAlgorithm algorithm, TListLayout layout)
{
    QByteArray line;
    if (layout == TListLayout::Sfv)
        return line.append(name).append(' ').append(value.toByteArray().toUpper());
    const bool escaped
        = holdsLineEnd(name) || (layout != TListLayout::Md5sum && name.contains('\\'));
    const QByteArray escapedName = escaped ? GnuEscapedName(name) : QByteArray();
    const QByteArrayView written = escaped ? QByteArrayView(escapedName) : name;
    // Room for the tag, the separators and the line end a caller adds: one allocation a line.
    line.reserve(value.size() + written.size() + 32);
    if (escaped)
        line += '\\';
    switch (layout) {
    case TListLayout::Md5sum:
        return line.append(value).append(" *").append(written);
    case TListLayout::Gnu:
        return line.append(value).append("  ").append(written);
    case TListLayout::Tagged: {
        const std::string_view tag = *DigestAlgorithmRow(algorithm).tags.begin();
        return line.append(tag.data(), qsizetype(tag.size()))
            .append(" (")
            .append(written)
            .append(") = ")
            .append(value);
    }
    case TListLayout::Sfv:
        break;
    }
    return line;
}

std::optional<TDigestAlgorithm> SoleAlgorithm(const TListTexts& list, bool& several)
{
    several = false;
    std::optional<TDigestAlgorithm> sole;
    bool any = false;
    for (qsizetype row = 0; row < list.rowCount(); ++row) {
        if (list.cell(row, valueColumn).isEmpty())
            continue;
        const std::optional<TDigestAlgorithm> algorithm = list.algorithm(row);
        if (any && algorithm != sole) {
            several = true;
            return std::nullopt;
        }
        any = true;
        sole = algorithm;
    }
    return sole;
}

QString SavedListExtension(const TListTexts& list)
{
    bool several = false;
    const std::optional<TDigestAlgorithm> sole = SoleAlgorithm(list, several);
    const std::string_view extension = several ? MixedListExtension
        : sole                                 ? DigestAlgorithmRow(*sole).SavedExtension()
               : DigestAlgorithmRow(TDigestAlgorithm::MD5).SavedExtension();
    return u'.' + QString::fromLatin1(extension.data(), qsizetype(extension.size()));
}

QByteArray GnuEscapedName(QByteArrayView name)
{
    QByteArray result;
    result.reserve(name.size() + 8);
    for (const char byte : name) {
        if (byte == '\\')
            result += "\\\\";
        else if (byte == '\n')
            result += "\\n";
        else if (byte == '\r')
            result += "\\r";
        else
            result += byte;
    }
    return result;
}

QByteArray Md5sumListBytes(const TListTexts& list)
{
    return md5sumListBytes(list, {TListEncoding::ShiftJis, std::nullopt, lineEnd});
}

QByteArray Md5sumUtf8ListBytes(const TListTexts& list, QByteArrayView listFolder)
{
    return md5sumListBytes(list, {TListEncoding::Utf8, listFolder, "\n"});
}

QByteArray CsvListBytes(const TListTexts& list)
{
    QByteArray bytes;
    for (int column = 0; column < list.columnCount(); ++column) {
        if (column > 0)
            bytes += ',';
        appendQuoted(bytes, EncodeSjis(list.caption(column)));
    }
    bytes += lineEnd;
    for (qsizetype row = 0; row < list.rowCount(); ++row) {
        appendQuotedCell(bytes, sjisPath(list.pathBytes(row)));
        for (int column = fileNameColumn + 1; column < list.columnCount(); ++column) {
            bytes += ',';
            appendQuotedCell(bytes, EncodeSjis(list.cell(row, column)));
        }
        bytes += lineEnd;
    }
    return bytes;
}

QByteArray CsvLine(const QList<QByteArray>& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        appendQuotedCell(line, fields[i]);
    }
    return line += lineEnd;
}

void WriteListFile(const QString& path, const QByteArray& bytes)
{
    ReplaceFileAtomically(QFile::encodeName(path).toStdString(),
        std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QString ReplaceExtension(const QString& path, const QString& newExtension)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype stemEnd = dot >= nameStart ? dot : path.size();
    return path.left(stemEnd) + newExtension;
}

QString BaseName(const QString& path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}
