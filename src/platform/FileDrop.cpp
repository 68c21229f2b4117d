/*
 * Filters a drop's URLs down to local paths; null data, like a drop without URLs, gives an empty
 * list.
 */
#include "FileDrop.h"

#include <QMimeData>
#include <QUrl>

QStringList LocalDroppedPaths(const QMimeData* data)
{
    QStringList paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}
