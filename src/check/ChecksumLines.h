#pragma once

#include "lists/ParseDigestLines.h"
#include "platform/base/DigestAlgorithms.h"
#include "platform/text/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>
#include <vector>

// The lines of a checksum list as coreutils' checkers (`sha256sum -c`) read them: the one grammar
// of every verification, with a window or without.

// The lines of a list's text: only LF ends a line, and a CR before it (or before the end of the
// text) belongs to the line end; any other CR is part of the line, so of a name. A line end at the
// very end makes no extra empty line.
std::vector<QByteArrayView> ChecksumListLines(QByteArrayView text);
// The same one line at a time: the line from `at` on, `at` moved past its end; nothing at the end
// of the text.
std::optional<QByteArrayView> NextChecksumListLine(QByteArrayView text, qsizetype& at);

// Whether coreutils counts the line at all: neither empty nor a comment ("#" first). Such a line
// that gives no checksum line is improperly formatted.
bool IsCountedLine(QByteArrayView line);

// One line read as a checksum line: its value (hexadecimal digits), the width that gives it, and
// the name, with every byte between the separators and GNU's escapes read; a tagged line states
// its algorithm, an untagged one leaves it to the list (ResolveAlgorithms). Value and name (unless
// it is escaped) are the line's own bytes: they live as long as the line's text does.
struct TChecksumLine
{
    std::optional<TDigestAlgorithm> algorithm; // the tag's, for a tagged line
    quint64 bits = 0;
    QByteArrayView value;
    QByteArray name;
};

// Reads a list's lines in order. The forms, as coreutils reads them, each after blanks or tabs
// and, for an escaped name ("\\\\" for a backslash, "\\n" for LF, "\\r" for CR; any other escape
// makes the line improper), a backslash:
// - tagged: "TAG (NAME) = VALUE" or "TAG(NAME)= VALUE", the name up to the last ")", blanks or
//   tabs around "=" as they come, the value exactly as wide as the tag says (MeaningOfTag: the
//   algorithm table's tags in their case, "sha256 (" is no tag; "BLAKE2b-256") and the end of the
//   line;
// - untagged: VALUE of a bare value's width, a blank or tab, then "*NAME" (binary) or " NAME"
//   (text), or, in the form md5 -r writes, NAME right after the one blank. Which of the last two
//   a list uses its first untagged line decides: later lines of the other form are improper, and
//   read in the reverse form a text or binary marker is part of the name.
// Tagged lines leave that choice alone: each is read on its own.
class TChecksumLineReader
{
public:
    // Nothing when the line is no checksum line.
    std::optional<TChecksumLine> Read(QByteArrayView line);

private:
    enum class TUntaggedForm { Unknown, Marked, Reversed };
    TUntaggedForm form_ = TUntaggedForm::Unknown;
};

// The entries a verification in the window makes of a list's text (its own encoding): each line
// that the grammar reads gives its checksum line (value, the algorithm's width and the algorithm,
// the name as written); any other line is searched as free text (AppendFreeTextEntries), so that a
// mail or a web page still gives its values, with the names its lines give. The facts (the list's
// name, an algorithm chosen for it) decide the algorithm of the values whose lines state none.
// letMessagesRun is called after each line.
digestListArray VerificationEntries(QByteArrayView text, TNameEncoding encoding,
    const TListFacts& facts = {}, const std::function<void()>& letMessagesRun = {});

// A line read by the grammar appended to entries, its name as written.
void AppendChecksumLine(digestListArray& entries, const TChecksumLine& line);
