#include "FileAdding.h"

#include "platform/text/TimeStamp.h"

TFileAdder::TFileAdder(TFileListModel& list, std::function<void()> afterEntry)
    : list_(list)
    , afterEntry_(std::move(afterEntry))
{
}

void TFileAdder::AddFolderFiles(const QByteArray& path)
{
    const std::optional<TFolderEntry> entry = StatPath(path);
    if (!entry)
        return;
    if (entry->isFolder) {
        AddFolder(path.endsWith('/') ? path : path + '/', entry->folderId);
        return;
    }
    if (path.endsWith('/'))
        return;
    AppendRow(path, *entry);
    afterEntry_();
}

void TFileAdder::AddFolder(const QByteArray& folder, const TFolderId& id)
{
    const std::optional<std::vector<TFolderEntry>> entries = ListFolder(folder);
    if (!entries)
        return;
    walkPath_.Enter(id);
    struct TLeave
    {
        TWalkPath& path;
        ~TLeave() { path.Leave(); }
    } leave {walkPath_};
    for (const TFolderEntry& entry : *entries) {
        const QByteArray path = folder + entry.name;
        if (!entry.isFolder)
            AppendRow(path, entry);
        else if (!walkPath_.Contains(entry.folderId))
            AddFolder(path + '/', entry.folderId);
        afterEntry_();
    }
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
