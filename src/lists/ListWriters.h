#pragma once

#include "platform/base/DigestAlgorithms.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// What the list writers read of a list: the main window's list model implements it. Column 0 is
// the file-name cell (the full path), column 1 the value cell.
class TListTexts
{
public:
    virtual ~TListTexts() = default;
    virtual int columnCount() const = 0;
    virtual QString caption(int column) const = 0; // as shown, sort mark included
    virtual qsizetype rowCount() const = 0;
    virtual QString cell(qsizetype row, int column) const = 0;
    // The native bytes of the row's file path (column 0) as the file system gave them; a list
    // that holds only texts gives the cell's UTF-8.
    virtual QByteArray pathBytes(qsizetype row) const { return cell(row, 0).toUtf8(); }
    // The algorithm of the row's value, by its type cell (column 2).
    std::optional<TDigestAlgorithm> algorithm(qsizetype row) const;
};

// One line of a list, as the layout gives a value and its name: "VALUE *NAME", "VALUE  NAME",
// "TAG (NAME) = VALUE" (the algorithm's first tag), "NAME VALUE" (TListLayout); no line end. The
// value is written as given, in upper case in the .sfv line. A name holding LF or CR
// (and, but in the md5sum and .sfv lines, a backslash, as coreutils writes it) is written in GNU's
// escaped form: the line begins with "\", and in the name "\" becomes "\\", LF "\n" and CR "\r".
QByteArray DigestLine(
    QByteArrayView value, QByteArrayView name, TDigestAlgorithm algorithm, TListLayout layout);

// The algorithm every row that has a value has; none when they have several or no row has a
// value (`several` tells which).
std::optional<TDigestAlgorithm> SoleAlgorithm(const TListTexts& list, bool& several);

// The extension (with its dot) a saved md5sum list of these rows gets: their one algorithm's own
// (".md5", ".sha256", ".b3", ".sfv"), MixedListExtension for several, ".md5" when no row has a
// value.
QString SavedListExtension(const TListTexts& list);

// md5sum lines: the value with A-Z lower-cased, " *", the base name, CR LF; rows without a value
// are left out. A name holding LF or CR is written in GNU's escaped form: the line begins with "\",
// and in the name "\" becomes "\\", LF "\n" and CR "\r" (what md5sum -c reads back). Rows of one
// of the algorithms after the first five are written as that algorithm's own tool writes them
// (its TListLayout), rows of several algorithms in the tagged form, each ended by LF alone, which
// xxhsum's checker needs. Shift-JIS: a UTF-8 name is converted; a name that is not valid UTF-8, or
// that holds a character code page 932 lacks, is written as its bytes, unchanged, so that it still
// names its file.
QByteArray Md5sumListBytes(const TListTexts& list);

// The list for other tools, which `cd FOLDER && sha256sum -c LIST` (and BSD's and Perl's checkers,
// and for the other algorithms b2sum, b3sum, xxhsum, rhash and cksum) verify: the same lines in
// UTF-8 without a byte-order mark, every name as the native bytes of
// the path relative to `listFolder` (the folder the list is saved in; a file outside it by its
// absolute path), each line ended by LF alone.
QByteArray Md5sumUtf8ListBytes(const TListTexts& list, QByteArrayView listFolder);

// A name in GNU's escaped form, byte by byte as md5sum reads it: "\" as "\\", LF as "\n", CR as
// "\r" (a Shift-JIS trail byte 0x5C is doubled like any backslash); the line's leading "\" is
// not part of it.
QByteArray GnuEscapedName(QByteArrayView name);

// CSV: the quoted captions (quotes not doubled), then every row with every cell quoted and its
// quotes doubled; CR LF after each line, line ends inside a path kept inside its field. Shift-JIS
// ("?" for what code page 932 cannot hold); a path that is not valid UTF-8 is written as its bytes.
// A cell that begins with "=", "+", "-", "@", a tab or a CR, which a spreadsheet would run as a
// formula, gets a leading "'".
QByteArray CsvListBytes(const TListTexts& list);

// One line of fields as the CSV list writes its rows: each field quoted with its quotes doubled
// (and "'" in front of a formula, as above), separated by commas, CR LF at the end.
QByteArray CsvLine(const QList<QByteArray>& fields);

// Writes the bytes through a temporary file beside the target that replaces it only when complete
// and synced (ReplaceFileAtomically). Failure raises EFCreateError with the path and leaves an
// existing file as it was.
void WriteListFile(const QString& path, const QByteArray& bytes);

// The path with the extension of its last name (from its last ".") replaced by newExtension,
// which includes its dot; a name without "." gets newExtension appended.
QString ReplaceExtension(const QString& path, const QString& newExtension);

// The part of the path after its last "/".
QString BaseName(const QString& path);
