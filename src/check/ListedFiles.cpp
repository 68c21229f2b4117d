/*
 * Finds the files that a digest list's names stand for. Candidate paths are looked up in order
 * until one exists and is no folder. For a whole list, worker threads claim blocks of names and
 * fill separate slots of one result vector, so the slots need no lock, while the calling thread
 * runs the caller's callback until the workers have counted themselves out.
 */
#include "ListedFiles.h"

#include "check/FileProblems.h"
#include "platform/base/RunOnThreads.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

TListedFile FindListedFile(
    QByteArrayView fileName, TNameEncoding encoding, QByteArrayView listFolder, TNameForm form)
{
    TListedFile folder;
    for (QByteArray& path : ListedPathCandidates(fileName, encoding, listFolder, form)) {
        std::optional<TFolderEntry> entry = StatPath(path);
        if (!entry)
            continue;
        if (!entry->isFolder)
            return {std::move(path), {}, std::move(entry)};
        // The search goes on past a folder, since a later candidate may still be a file.
        if (folder.path.isEmpty())
            folder = {std::move(path), SystemErrorText(EISDIR), std::nullopt};
    }
    return folder;
}

std::vector<TListedFile> FindListedFiles(const digestListArray& entries, TNameEncoding encoding,
    QByteArrayView listFolder, const std::function<void()>& whileWaiting)
{
    std::vector<TListedFile> found(entries.size());
    // Blocks of names, claimed in turn, so that a slow part of the list does not hold one thread.
    constexpr std::size_t kBlock = 256;
    std::atomic<std::size_t> nextBlock {0};
    std::atomic<std::size_t> working {0};
    const auto lookUp = [&] {
        for (;;) {
            // With 600 names the blocks start at 0, 256 and 512; a further claim gets 768 and ends
            // its worker.
            const std::size_t start = nextBlock.fetch_add(kBlock);
            if (start >= found.size())
                break;
            const std::size_t end = std::min(found.size(), start + kBlock);
            for (std::size_t i = start; i < end; ++i)
                found[i] = FindListedFile(
                    entries.FileName(i), encoding, listFolder, entries.NameForm(i));
        }
        working.fetch_sub(1);
    };
    const std::size_t threads = ThreadsFor(found.size(), kBlock);
    std::vector<std::jthread> lookers;
    // Set before any worker starts, as each one counts down from it.
    working = threads;
    for (std::size_t i = 0; i < threads; ++i)
        lookers.emplace_back(lookUp);
    while (working.load() > 0) {
        if (whileWaiting)
            whileWaiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return found;
}
