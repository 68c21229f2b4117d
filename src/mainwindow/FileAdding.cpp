/*
 * Appends a row to the list model for a single file, or for the files found by walking a folder
 * depth first. AddFolderFiles examines the starting path and AddFolder calls itself for
 * subfolders, while walkPath_ holds the folders entered but not yet left.
 */
#include "FileAdding.h"

#include "platform/TimeStamp.h"

#include <QFile>

TFileAdder::TFileAdder(TFileListModel& list, std::function<void()> afterEntry)
    : list_(list)
    , afterEntry_(std::move(afterEntry))
{
}

void TFileAdder::AddFolderFiles(const QString& path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    const std::optional<TFolderEntry> entry = StatPath(nativePath);
    if (!entry)
        return;
    if (entry->isFolder) {
        // AddFolder joins entry names directly onto the folder, so its argument must end in a
        // slash.
        AddFolder(
            path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'), entry->folderId);
        return;
    }
    if (path.endsWith(QLatin1Char('/')))
        return;
    AppendRow(path, *entry);
    afterEntry_();
}

void TFileAdder::AddFolder(const QString& folder, const TFolderId& id)
{
    // A folder that cannot be listed is passed over and the walk goes on with its siblings.
    const std::optional<std::vector<TFolderEntry>> entries = ListFolder(QFile::encodeName(folder));
    if (!entries)
        return;
    walkPath_.Enter(id);
    // Leaves the folder on an exception too, keeping Enter and Leave paired.
    struct TLeave
    {
        TWalkPath& path;
        ~TLeave() { path.Leave(); }
    } leave {walkPath_};
    for (const TFolderEntry& entry : *entries) {
        const QString path = folder + QFile::decodeName(entry.name);
        // A folder that leads back to one still being walked is not entered, which would otherwise
        // recurse without end.
        if (!entry.isFolder)
            AppendRow(path, entry);
        else if (!walkPath_.Contains(entry.folderId))
            AddFolder(path + QLatin1Char('/'), entry.folderId);
        // Runs for skipped folders too, and for a subfolder after its own entries.
        afterEntry_();
    }
}

void TFileAdder::AppendRow(QString path, const TFolderEntry& entry)
{
    TFileRow row;
    row.path = std::move(path);
    row.size = entry.size;
    row.modified = EvenLocalSeconds(entry.modified);
    list_.Append(std::move(row));
}

bool IsExistingFolder(const QString& path)
{
    const std::optional<TFolderEntry> entry = StatPath(QFile::encodeName(path));
    return entry && entry->isFolder;
}
