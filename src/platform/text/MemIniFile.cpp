/*
 * Turns INI text into an ordered list of sections, each a name with its lines, and answers reads
 * by searching that list from the end. Text changes between QString and Shift-JIS in the public
 * methods, so storage and matching work on bytes. Parse leaves each "key=value" line trimmed
 * around its first "=", and the lookups split it there again. Writes touch only the list until
 * UpdateFile sends it all to disk.
 */
#include "MemIniFile.h"

#include "platform/base/AtomicFile.h"
#include "platform/text/LineReader.h"
#include "platform/text/SjisCodec.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace {

// Gives a view of the same bytes, which must outlive the result. The cast matters where char is
// signed: Shift-JIS bytes from 0x80 up would compare as negative and be trimmed as blanks.
QByteArrayView Trimmed(QByteArrayView text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && static_cast<uint8_t>(text[first]) <= 0x20)
        ++first;
    while (end > first && static_cast<uint8_t>(text[end - 1]) <= 0x20)
        --end;
    return text.sliced(first, end - first);
}

// Upper-cases the single-byte letters; the second byte of a double-byte character is left alone.
QByteArray UpperCased(QByteArrayView text)
{
    QByteArray upper(text.data(), text.size());
    for (qsizetype i = 0; i < upper.size(); ++i) {
        // A trail byte can lie in the range of a to z: upper-casing the pair 83 61 would give 83
        // 41, a different character.
        const auto byte = static_cast<uint8_t>(upper[i]);
        if (IsSjisLeadByte(byte))
            ++i;
        else if (byte >= 'a' && byte <= 'z')
            upper[i] = char(byte - 'a' + 'A');
    }
    return upper;
}

bool SameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && UpperCased(a) == UpperCased(b);
}

// The key of a "key=value" line; nullopt for a line without "=".
std::optional<QByteArrayView> KeyOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return std::nullopt;
    return QByteArrayView(line).first(equals);
}

std::optional<std::uint64_t> ParseDigits(QByteArrayView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // The limit check below keeps each earlier value within 32 bits, so this step cannot
        // overflow 64 bits, however many digits come.
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> ParseIniInteger(QByteArrayView text)
{
    // The sign comes before the hexadecimal prefix: "-$10" gives -16, while "$-10" fails on its
    // "-".
    bool negative = false;
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith("$")) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith("0x") || text.startsWith("0X")) {
        base = 16;
        text = text.sliced(2);
    }
    const std::optional<std::uint64_t> magnitude = ParseDigits(text, base);
    if (!magnitude)
        return std::nullopt;
    // Hexadecimal digits are the 32-bit pattern (so "$80000008" is a system colour); decimal
    // values must lie within the signed range.
    if (base == 16) {
        // The pattern may set the top bit: "$FFFFFFFF" gives -1. Negating as unsigned wraps
        // instead of overflowing.
        const auto bits = static_cast<std::uint32_t>(*magnitude);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    // Negated in 64 bits, so "-2147483648" is accepted while "2147483648" is not.
    const std::int64_t value = negative ? -std::int64_t(*magnitude) : std::int64_t(*magnitude);
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

TMemIniFile::TMemIniFile(QString fileName)
    : fileName_(std::move(fileName))
{
    if (QFileInfo::exists(fileName_))
        Parse(ReadTextLines(fileName_));
}

TMemIniFile TMemIniFile::FromBytes(const QByteArray& text)
{
    TMemIniFile store;
    store.Parse(TextLines::FromBytes(text));
    return store;
}

void TMemIniFile::Parse(const TextLines& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = Trimmed(lines[i]);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        // A repeated header starts a new entry rather than joining the earlier one. Lookups then
        // see only the later entry, while KeyValues and ToBytes still give both.
        if (line.size() >= 2 && line.startsWith('[') && line.endsWith(']')) {
            sections_.push_back({Trimmed(line.sliced(1, line.size() - 2)).toByteArray(), {}});
            continue;
        }
        if (sections_.empty())
            continue;
        // The first "=" splits the line, so "a = b=c" is stored as "a=b=c" with the key "a". No
        // Shift-JIS trail byte equals "=", so the split cannot cut a character in two.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) {
            sections_.back().lines.push_back(line.toByteArray());
            continue;
        }
        sections_.back().lines.push_back(Trimmed(line.first(equals)).toByteArray() + '='
            + Trimmed(line.sliced(equals + 1)).toByteArray());
    }
}

const TMemIniFile::Section* TMemIniFile::FindSection(QByteArrayView name) const
{
    for (auto section = sections_.rbegin(); section != sections_.rend(); ++section) {
        if (SameName(section->name, name))
            return &*section;
    }
    return nullptr;
}

TMemIniFile::Section* TMemIniFile::FindSection(QByteArrayView name)
{
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

std::optional<qsizetype> TMemIniFile::FindLine(const Section& section, QByteArrayView key)
{
    // The index is signed so that the loop can end at -1, also for a section without lines.
    for (qsizetype i = qsizetype(section.lines.size()) - 1; i >= 0; --i) {
        const std::optional<QByteArrayView> lineKey = KeyOf(section.lines[size_t(i)]);
        if (lineKey && SameName(*lineKey, key))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> TMemIniFile::Value(const QString& section, const QString& key) const
{
    const Section* found = FindSection(EncodeSjis(section));
    if (found == nullptr)
        return std::nullopt;
    const std::optional<qsizetype> line = FindLine(*found, EncodeSjis(key));
    if (!line)
        return std::nullopt;
    // FindLine returns only lines that hold "=", so the search here succeeds. A line "key=" gives
    // an empty string, not nullopt, so ReadString does not use its fallback for it.
    const QByteArray& text = found->lines[size_t(*line)];
    return DecodeSjis(QByteArrayView(text).sliced(text.indexOf('=') + 1));
}

QString TMemIniFile::ReadString(
    const QString& section, const QString& key, const QString& fallback) const
{
    return Value(section, key).value_or(fallback);
}

std::int32_t TMemIniFile::ReadInteger(
    const QString& section, const QString& key, std::int32_t fallback) const
{
    const std::optional<QString> text = Value(section, key);
    if (!text)
        return fallback;
    return ParseIniInteger(EncodeSjis(*text)).value_or(fallback);
}

bool TMemIniFile::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    // The fallback travels as 1 or 0, so it comes back unchanged for a missing key or for text
    // such as "yes" that is no integer.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QByteArray sectionName = EncodeSjis(section);
    const QByteArray keyName = EncodeSjis(key);
    Section* found = FindSection(sectionName);
    if (found == nullptr) {
        // The pointer is taken after the append, which may move the sections in memory.
        sections_.push_back({sectionName, {}});
        found = &sections_.back();
    }
    QByteArray line = keyName + '=' + EncodeSjis(value);
    // Replaces the line Value would read, so the new value is seen even where the key occurs
    // twice.
    if (const std::optional<qsizetype> existing = FindLine(*found, keyName))
        found->lines[size_t(*existing)] = std::move(line);
    else
        found->lines.push_back(std::move(line));
}

void TMemIniFile::WriteInteger(const QString& section, const QString& key, std::int32_t value)
{
    WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

std::vector<TMemIniFile::TKeyValue> TMemIniFile::KeyValues() const
{
    std::vector<TKeyValue> keyValues;
    for (const Section& section : sections_) {
        for (const QByteArray& line : section.lines) {
            // Unlike Value, this lists duplicates too; lines without "=" are left out.
            const qsizetype equals = line.indexOf('=');
            if (equals >= 0)
                keyValues.push_back({DecodeSjis(section.name), DecodeSjis(line.first(equals)),
                    DecodeSjis(QByteArrayView(line).sliced(equals + 1))});
        }
    }
    return keyValues;
}

QByteArray TMemIniFile::ToBytes() const
{
    QByteArray text;
    for (const Section& section : sections_) {
        // A section Main with one key comes out as "[Main]", "key=1" and an empty line. Parse has
        // dropped the comment lines, so rewriting a file loses them.
        text += '[' + section.name + "]\r\n";
        for (const QByteArray& line : section.lines)
            text += line + "\r\n";
        text += "\r\n";
    }
    return text;
}

void TMemIniFile::UpdateFile() const
{
    // Kept in a variable because the string_view below only points at these bytes.
    const QByteArray text = ToBytes();
    ReplaceFileAtomically(QFile::encodeName(fileName_).toStdString(),
        std::string_view(text.constData(), std::size_t(text.size())));
}
