#pragma once

#include "lists/FileListModel.h"
#include "platform/text/FolderListing.h"

#include <QByteArray>
#include <functional>

// Appends the file rows that a dropped path names: one file, or a folder walked depth first with
// all its subfolders, entries in the file system's order. A folder already on the walk path (a
// link leading back) is not entered again. `afterEntry` runs after every entry.
class TFileAdder
{
public:
    TFileAdder(TFileListModel& list, std::function<void()> afterEntry);

    // A path (native bytes) that ends with "/" is a folder; any other path is one file. A path
    // that names nothing adds nothing.
    void AddFolderFiles(const QByteArray& path);

private:
    void AddFolder(const QByteArray& folder, const TFolderId& id);
    void AppendRow(QByteArray path, const TFolderEntry& entry);

    TFileListModel& list_;
    std::function<void()> afterEntry_;
    TWalkPath walkPath_;
};

// True when the path names an existing folder (or a link to one).
bool IsExistingFolder(const QByteArray& path);
