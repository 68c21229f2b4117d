#include "ListWriters.h"

#include "platform/SjisCodec.h"
#include "platform/base/Exception.h"

#include <QSaveFile>

namespace {

constexpr int fileNameColumn = 0;
constexpr int valueColumn = 1;
const QLatin1StringView lineEnd("\r\n");

// Lower-cases A-Z only; done on the characters, so a double-byte character is never altered.
QString asciiLowerCase(QString text)
{
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString quotedDoublingQuotes(QString text)
{
    return quoted(text.replace(u'"', QStringLiteral("\"\"")));
}

} // namespace

QByteArray Md5sumListBytes(const TListTexts& list)
{
    QString text;
    for (qsizetype row = 0; row < list.rowCount(); ++row) {
        const QString value = list.cell(row, valueColumn);
        if (value.isEmpty())
            continue;
        text.append(asciiLowerCase(value))
            .append(u" *")
            .append(BaseName(list.cell(row, fileNameColumn)))
            .append(lineEnd);
    }
    return EncodeSjis(text);
}

QByteArray CsvListBytes(const TListTexts& list)
{
    QStringList header;
    for (int column = 0; column < list.columnCount(); ++column)
        header.append(quoted(list.caption(column)));
    QString text = header.join(u',').append(lineEnd);
    for (qsizetype row = 0; row < list.rowCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < list.columnCount(); ++column)
            fields.append(quotedDoublingQuotes(list.cell(row, column)));
        text.append(fields.join(u',')).append(lineEnd);
    }
    return EncodeSjis(text);
}

void WriteListFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const bool written
        = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        throw EFCreateError(path.toStdString());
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
