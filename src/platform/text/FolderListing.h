#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <sys/types.h>
#include <unordered_set>
#include <vector>

// The identity of a folder on the file system, to recognise it when a walk meets it again.
struct TFolderId
{
    dev_t device;
    ino_t inode;
    bool operator==(const TFolderId&) const = default;
};

// One entry of a folder listing. A folder is a directory or a link to one; every other entry
// (files, links to files, broken links, FIFOs, sockets, devices) is a file. Size and time are
// those of the link's target where it has one.
struct TFolderEntry
{
    QByteArray name; // as the file system holds it
    bool isFolder = false;
    TFolderId folderId {};
    qint64 size = 0;
    qint64 modified = 0; // seconds since the epoch
};

// The entries of a folder in the file system's own order, "." and ".." left out, hidden entries
// included. Empty when the folder cannot be opened.
std::optional<std::vector<TFolderEntry>> ListFolder(const QByteArray& folderPath);

// The entry a single path names (its last part as the name); empty when it does not exist.
std::optional<TFolderEntry> StatPath(const QByteArray& path);

// The folders a walk has entered, so that it enters each at most once, whatever path reaches it
// again: a link leading back into the walk, or any number of links to one folder. Without this,
// 30 folders each holding two links to the next were listed 2^29 times.
class TEnteredFolders
{
public:
    // False when the folder was entered before.
    bool Enter(const TFolderId& id);

private:
    struct THash
    {
        std::size_t operator()(const TFolderId& id) const;
    };
    std::unordered_set<TFolderId, THash> entered_;
};
