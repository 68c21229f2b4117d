#include "ListedFiles.h"

#include "check/FileProblems.h"

TListedFile FindListedFile(
    QByteArrayView fileName, TNameEncoding encoding, QByteArrayView listFolder)
{
    std::vector<QByteArray> candidates = ListedPathCandidates(fileName, encoding, listFolder);
    const TChosenCandidate chosen = ChooseCandidate(candidates);
    if (chosen.index < 0)
        return {};
    QByteArray& path = candidates[std::size_t(chosen.index)];
    QByteArray problem = chosen.regular ? QByteArray() : ProblemOfFile(path, {}).text;
    return {std::move(path), std::move(problem)};
}

std::vector<TListedFile> FindListedFiles(const digestListArray& entries, TNameEncoding encoding,
    QByteArrayView listFolder, const std::function<void()>& afterEach)
{
    std::vector<TListedFile> found;
    found.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        found.push_back(FindListedFile(entries.FileName(i), encoding, listFolder));
        if (afterEach)
            afterEach();
    }
    return found;
}
