#include "NativeNames.h"

#include "platform/text/SjisCodec.h"
#include "platform/text/Utf8.h"

#include <optional>

namespace {

// Decoding first and looking for U+FFFD after is cheaper than validating first, and as exact:
// invalid bytes always give U+FFFD, and a valid text gives it only when it holds it itself. The
// check is the one the list writers use, so a name shown as UTF-8 is written as UTF-8.
std::optional<QString> DecodeValidUtf8(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (!text.contains(QChar::ReplacementCharacter) || IsValidUtf8(bytes))
        return text;
    return std::nullopt;
}

QString OneNameText(QByteArrayView name)
{
    if (std::optional<QString> utf8 = DecodeValidUtf8(name))
        return *std::move(utf8);
    if (std::optional<QString> sjis = DecodeValidSjis(name))
        return *std::move(sjis);
    return QString::fromUtf8(name);
}

} // namespace

QString NativeNameText(QByteArrayView bytes)
{
    if (std::optional<QString> utf8 = DecodeValidUtf8(bytes))
        return *std::move(utf8);
    // Name by name, so that a UTF-8 folder and a Shift-JIS file name inside it both read right.
    // "/" is never the second byte of a Shift-JIS character, so splitting there is safe.
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    for (;;) {
        const qsizetype slash = bytes.indexOf('/', start);
        const qsizetype end = slash < 0 ? bytes.size() : slash;
        text += OneNameText(bytes.sliced(start, end - start));
        if (slash < 0)
            return text;
        text += QLatin1Char('/');
        start = slash + 1;
    }
}
