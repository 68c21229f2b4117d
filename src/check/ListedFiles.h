#pragma once

#include "check/ListedNames.h"
#include "lists/ParseDigestLines.h"
#include "platform/text/FolderListing.h"

#include <QByteArray>
#include <functional>
#include <optional>
#include <vector>

// What a row's name was found to be on the disk.
struct TListedFile
{
    // What the name gives, its native path; empty when it gives nothing that is there.
    QByteArray path;
    // When that is a folder, which cannot be read as a file: why.
    QByteArray problem;
    // The file as a drop of its path would list it (a file, a link to one, a special file).
    std::optional<TFolderEntry> entry;

    bool IsFile() const { return entry.has_value(); }
};

// The file one row's name gives, tried as ListedPathCandidates orders the paths: the first that
// is there and no folder, else the first folder (as a problem), else none.
TListedFile FindListedFile(QByteArrayView fileName, TNameEncoding encoding,
    QByteArrayView listFolder, TNameForm form = TNameForm::LayoutText);

// The files every entry names (nothing for an entry without a name), each name read in its entry's
// form, looked up on several threads:
// each look-up is a few system calls on a long path. `whileWaiting` runs on the calling thread
// until they are done (the message pump).
std::vector<TListedFile> FindListedFiles(const digestListArray& entries, TNameEncoding encoding,
    QByteArrayView listFolder, const std::function<void()>& whileWaiting);
