#pragma once

#include "mainwindow/FileListModel.h"
#include "platform/FolderListing.h"

#include <QString>
#include <functional>

// Appends the file rows that a dropped path names: one file, or a folder walked depth first with
// all its subfolders, entries in the file system's order. A folder already on the walk path (a
// link leading back) is not entered again. `afterEntry` runs after every entry.
class TFileAdder
{
public:
    TFileAdder(TFileListModel& list, std::function<void()> afterEntry);

    // A path that ends with "/" is a folder; any other path is one file. A path that names
    // nothing adds nothing.
    void AddFolderFiles(const QString& path);

private:
    void AddFolder(const QString& folder, const TFolderId& id);
    void AppendRow(QString path, const TFolderEntry& entry);

    TFileListModel& list_;
    std::function<void()> afterEntry_;
    TWalkPath walkPath_;
};

// True when the path names an existing folder (or a link to one).
bool IsExistingFolder(const QString& path);
