#pragma once

#include "platform/HexRunMatcher.h"
#include "platform/LineReader.h"

#include <QByteArray>
#include <functional>
#include <vector>

// One expected digest value read out of a list text (Shift-JIS bytes as they stood in the text).
struct DigestListEntry
{
    QByteArray value;
    QByteArray bits; // the digest width in bits as decimal text
    QByteArray fileName;

    friend bool operator==(const DigestListEntry&, const DigestListEntry&) = default;
};
using digestListArray = std::vector<DigestListEntry>;

// Reads every line by the layout that the first line selects: BSD ("MD5 (name) = value"), md5sum
// ("value *name" or "value name"; a line that begins with a backslash has GNU's escaped name) or
// free text (every hex run of a digest's length). Throws EStringListError(0) when there are no
// lines, and the matcher's error when a searched line ends inside a double-byte character; then
// nothing is returned. letMessagesRun is called after each line of free text.
digestListArray ParseDigestLines(const TextLines& lines, const TAWKStr& matcher,
    const std::function<void()>& letMessagesRun = {});
