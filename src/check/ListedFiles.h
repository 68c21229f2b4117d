#pragma once

#include "check/ListedNames.h"
#include "lists/ParseDigestLines.h"

#include <QByteArray>
#include <functional>
#include <vector>

// What a row's name was found to be on the disk.
struct TListedFile
{
    // What the name gives, its native path; empty when it gives nothing that is there.
    QByteArray path;
    // When that is no regular file to read (a folder, a FIFO): why it cannot be read.
    QByteArray problem;

    bool IsFile() const { return !path.isEmpty() && problem.isEmpty(); }
};

// The file one row's name gives, tried as ListedPathCandidates orders the paths: the first that
// is a regular file, else the first that is there at all (as a problem), else none.
TListedFile FindListedFile(
    QByteArrayView fileName, TNameEncoding encoding, QByteArrayView listFolder);

// The same for every entry in order; afterEach runs after each (the message pump).
std::vector<TListedFile> FindListedFiles(const digestListArray& entries, TNameEncoding encoding,
    QByteArrayView listFolder, const std::function<void()>& afterEach = {});
