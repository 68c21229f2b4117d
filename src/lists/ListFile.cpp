#include "ListFile.h"

#include "platform/text/SjisCodec.h"
#include "platform/text/Utf8.h"

namespace {

constexpr QByteArrayView utf8Bom("\xEF\xBB\xBF");

QByteArrayView beforeFirstNul(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.first(nul);
}

bool isUtf8Text(QByteArrayView text)
{
    return text.startsWith(utf8Bom) || Utf8ShapeOf(text) == TUtf8Shape::MultiByte;
}

} // namespace

bool IsUtf8ListText(QByteArrayView bytes)
{
    return isUtf8Text(beforeFirstNul(bytes));
}

QByteArray ListTextAsSjis(QByteArray bytes)
{
    QByteArrayView text = beforeFirstNul(bytes);
    if (!isUtf8Text(text)) {
        bytes.truncate(text.size());
        return bytes;
    }
    if (text.startsWith(utf8Bom))
        text = text.sliced(utf8Bom.size());
    return EncodeSjis(DecodeUtf8(text));
}

TextLines ListFileLines(QByteArray bytes)
{
    return TextLines::FromBytes(ListTextAsSjis(std::move(bytes)));
}

TextLines ReadListFile(const QString& path)
{
    return ListFileLines(ReadWholeFile(path));
}
