/*
 * Looks a path up on disk and compares its size with MinimumListFileSize.
 */
#include "ListFileCheck.h"

#include <QFileInfo>

bool TooSmallForList(const QString& path)
{
    const QFileInfo found(path);
    if (!found.exists())
        return false;
    const qint64 size = found.isFile() ? found.size() : 0;
    return size < MinimumListFileSize;
}
