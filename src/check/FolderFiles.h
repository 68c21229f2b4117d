#pragma once

#include "platform/text/FolderListing.h"

#include <QByteArray>
#include <functional>

// The files of the folder `folder` (a path that ends with "/", the folder whose identity is `id`)
// in the order a drop's walk (TFileAdder) adds them: depth first, entries in the file system's
// order, hidden ones included, each folder (or link to one) entered once for every walk that
// shares `entered`. `file` gets each file's path, `folder` followed by the names. Unlike a drop's
// walk this looks up only folders, links and entries of no given type: the type the listing gives
// is enough for a file, whose size and time a digest does not need. Each folder is opened from
// the one that holds it, so the kernel never walks a whole path again.
void WalkFolderFiles(const QByteArray& folder, const TFolderId& id, TEnteredFolders& entered,
    const std::function<void(QByteArray path)>& file);
