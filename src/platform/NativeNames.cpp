#include "NativeNames.h"

#include "platform/SjisCodec.h"

namespace {

QString OneNameText(QByteArrayView name)
{
    if (name.isValidUtf8())
        return QString::fromUtf8(name);
    if (std::optional<QString> sjis = DecodeValidSjis(name))
        return *std::move(sjis);
    return QString::fromUtf8(name);
}

} // namespace

QString NativeNameText(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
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
