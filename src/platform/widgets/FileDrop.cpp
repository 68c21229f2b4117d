#include "FileDrop.h"

#include <QMimeData>
#include <QUrl>

QList<QByteArray> LocalDroppedPaths(const QMimeData* data)
{
    QList<QByteArray> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << LocalPathBytes(url);
    }
    return paths;
}

QByteArray LocalPathBytes(const QUrl& url)
{
    // The fully encoded path is ASCII; decoding it through QString would turn bytes that are not
    // UTF-8 into U+FFFD.
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    const QString host = url.host(QUrl::FullyEncoded);
    if (!host.isEmpty())
        path.prepend("//" + host.toLatin1());
    return path;
}
