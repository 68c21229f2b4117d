#pragma once

#include <functional>
#include <string>
#include <string_view>

// Called with the path of the new file right after it has been created, before anything is
// written to it (tests look at the new file there).
using TNewFileHook = std::function<void(const std::string& newFilePath)>;

// Replaces the file at `path` with `bytes`, or creates it. The bytes go to a new file in the same
// folder with a short name of the program's own (".orvex-" and six characters, so it fits any
// folder whatever the length of the target's name); every byte is checked to have reached that
// file and its data is synced to the disk before it is renamed over the path, so the path names
// either the old file, byte for byte, or the new one, complete. The new file is created with no
// more than its owner's permissions (0600, or fewer where the old file has fewer) and then given
// the old file's permissions and, where that may be given, its owner (a new target: 0666 less the
// umask), so nobody can read the new contents at any moment who could not read the old. A path that names a link writes the file the
// link names, also when that file does not exist yet: the link stays. New files left by a save
// that was killed (the program's own name, not in use, more than a minute old) are removed from
// that folder.
//
// Raises EFCreateError with the path and the system's reason, leaving the old file as it was and
// no new file behind, when the folder is missing or allows no new file, the existing file may not
// be written, a write falls short (a full disk, a size limit) or the sync or the rename fails. An
// existing path that is not a regular file (a folder, a FIFO, a device, also behind a link) is
// refused with the reason, untouched.
void ReplaceFileAtomically(
    const std::string& path, std::string_view bytes, const TNewFileHook& created = {});
