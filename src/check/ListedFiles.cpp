#include "ListedFiles.h"

#include "check/FileProblems.h"

#include <cerrno>

TListedFile FindListedFile(
    QByteArrayView fileName, TNameEncoding encoding, QByteArrayView listFolder)
{
    TListedFile folder;
    for (QByteArray& path : ListedPathCandidates(fileName, encoding, listFolder)) {
        std::optional<TFolderEntry> entry = StatPath(path);
        if (!entry)
            continue;
        if (!entry->isFolder)
            return {std::move(path), {}, std::move(entry)};
        if (folder.path.isEmpty())
            folder = {std::move(path), SystemErrorText(EISDIR), std::nullopt};
    }
    return folder;
}
