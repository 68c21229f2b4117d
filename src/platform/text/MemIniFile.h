#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class TextLines;

// An INI file held in memory: opening reads the whole file, reads and writes act on memory only,
// and UpdateFile replaces the whole file with the store's content. Text is Shift-JIS.
//
// Reading trims every line of blanks and control characters, drops empty lines, lines that begin
// with ";" and lines before the first section; "key=value" lines have key and value trimmed, other
// lines inside a section are kept as read. Section names and keys match without regard to letter
// case; where a name occurs more than once, the last occurrence is read and replaced.
class TMemIniFile
{
public:
    // Reads the file; a missing file gives an empty store, one that cannot be read raises
    // EFOpenError with the path.
    explicit TMemIniFile(QString fileName);
    // A store read from the file's bytes, written nowhere until a file name is given.
    static TMemIniFile FromBytes(const QByteArray& text);

    const QString& FileName() const { return fileName_; }
    // Where UpdateFile writes.
    void SetFileName(const QString& fileName) { fileName_ = fileName; }

    // The key's value, or nullopt when the section or the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    // Decimal with an optional sign, or hexadecimal after "$", "0x" or "0X"; an empty, malformed
    // or out-of-range value gives the fallback.
    std::int32_t ReadInteger(
        const QString& section, const QString& key, std::int32_t fallback) const;
    // An integer; any non-zero value is true.
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;

    // Replaces the key's line in place (with the key as given here) or appends it at the end of
    // the section; a missing section is appended at the end of the store.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, std::int32_t value);
    void WriteBool(const QString& section, const QString& key, bool value);

    struct TKeyValue
    {
        QString section;
        QString key;
        QString value;
    };
    // Every "key=value" line of every section, in the store's order.
    std::vector<TKeyValue> KeyValues() const;

    // Each section in order: its header line, its lines, one empty line; every line ends in CR LF.
    QByteArray ToBytes() const;
    // Replaces the file through a temporary file beside it (ReplaceFileAtomically); raises
    // EFCreateError with the path when it cannot be written, leaving the old file as it was.
    void UpdateFile() const;

private:
    TMemIniFile() = default;
    struct Section
    {
        QByteArray name;
        std::vector<QByteArray> lines;
    };
    void Parse(const TextLines& lines);
    const Section* FindSection(QByteArrayView name) const;
    Section* FindSection(QByteArrayView name);
    // The index of the key's last line in the section.
    static std::optional<qsizetype> FindLine(const Section& section, QByteArrayView key);

    QString fileName_;
    std::vector<Section> sections_;
};

// Integer text as the store reads it; nullopt where the fallback applies.
std::optional<std::int32_t> ParseIniInteger(QByteArrayView text);
