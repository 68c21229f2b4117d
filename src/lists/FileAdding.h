#pragma once

#include "lists/FileListModel.h"
#include "platform/text/FolderListing.h"

#include <QByteArray>
#include <functional>

// Appends the file rows that the paths of one drop name: a file, or a folder walked depth first
// with all its subfolders, entries in the file system's order. The walk enters each folder once
// for the whole drop, whatever path (a link) leads to it again. `afterEntry` runs after every
// entry; when it returns false the walk stops there and adds nothing more, the rows so far kept.
class TFileAdder
{
public:
    TFileAdder(TFileListModel& list, std::function<bool()> afterEntry);

    // A path (native bytes) that ends with "/" is a folder; any other path is one file. A path
    // that names nothing adds nothing; after a stop nothing is added either.
    void AddFolderFiles(const QByteArray& path);
    bool Stopped() const { return stopped_; }
    // One file already looked up (a file, not a folder), as AddFolderFiles would add it.
    void AddFile(QByteArray path, const TFolderEntry& entry);

private:
    void AddFolder(const QByteArray& folder, const TFolderId& id);
    void AppendRow(QByteArray path, const TFolderEntry& entry);
    void AfterEntry();

    TFileListModel& list_;
    std::function<bool()> afterEntry_;
    TEnteredFolders entered_;
    bool stopped_ = false;
};

// True when the path names an existing folder (or a link to one).
bool IsExistingFolder(const QByteArray& path);
