/*
 * Walks the paths of a drop and appends a row to the list for each file found. AddFolderFiles
 * looks a path up and hands a folder to AddFolder, which calls itself for subfolders. The set of
 * entered folders and the stop flag last as long as the adder, so one adder has to serve the whole
 * drop.
 */
#include "FileAdding.h"

#include "platform/text/TimeStamp.h"

#include <cstring>

namespace {

// The folder's path and an entry's name in one allocation of the exact size, which the row then
// keeps as it is.
QByteArray JoinedPath(const QByteArray& folder, const QByteArray& name)
{
    // The bytes start out uninitialized and the two copies fill them exactly. No separator is put
    // in, so the folder must already end with "/".
    QByteArray path(folder.size() + name.size(), Qt::Uninitialized);
    std::memcpy(path.data(), folder.constData(), std::size_t(folder.size()));
    std::memcpy(path.data() + folder.size(), name.constData(), std::size_t(name.size()));
    return path;
}

} // namespace

TFileAdder::TFileAdder(TFileListModel& list, std::function<bool()> afterEntry)
    : list_(list)
    , afterEntry_(std::move(afterEntry))
{
}

void TFileAdder::AddFolderFiles(const QByteArray& path)
{
    if (stopped_)
        return;
    const std::optional<TFolderEntry> entry = StatPath(path);
    if (!entry)
        return;
    if (entry->isFolder) {
        AddFolder(path.endsWith('/') ? path : path + '/', entry->folderId);
        return;
    }
    // A file named with a trailing "/" adds no row.
    if (path.endsWith('/'))
        return;
    AppendRow(path, *entry);
    AfterEntry();
}

void TFileAdder::AddFile(QByteArray path, const TFolderEntry& entry)
{
    if (stopped_)
        return;
    AppendRow(std::move(path), entry);
    AfterEntry();
}

void TFileAdder::AddFolder(const QByteArray& folder, const TFolderId& id)
{
    // Entered before its contents are listed, so a link inside that leads back here ends the
    // recursion.
    if (!entered_.Enter(id))
        return;
    const std::optional<std::vector<TFolderEntry>> entries = ListFolder(folder);
    if (!entries)
        return;
    for (const TFolderEntry& entry : *entries) {
        if (!entry.isFolder)
            AppendRow(JoinedPath(folder, entry.name), entry);
        else
            AddFolder(JoinedPath(folder, entry.name) + '/', entry.folderId);
        // A stop inside the subfolder must not run the callback again on the way out.
        if (stopped_)
            return;
        // A subfolder counts as an entry too, after its contents: one holding two files makes
        // three calls.
        AfterEntry();
        if (stopped_)
            return;
    }
}

void TFileAdder::AfterEntry()
{
    if (!afterEntry_())
        stopped_ = true;
}

void TFileAdder::AppendRow(QByteArray path, const TFolderEntry& entry)
{
    TFileRow row;
    row.path = std::move(path);
    row.size = entry.size;
    row.modified = EvenLocalSeconds(entry.modified);
    list_.Append(std::move(row));
}

bool IsExistingFolder(const QByteArray& path)
{
    const std::optional<TFolderEntry> entry = StatPath(path);
    return entry && entry->isFolder;
}
