#pragma once

#include <string>
#include <string_view>

// Replaces the file at `path` with `bytes`, or creates it. The bytes go to a new file beside it
// (the name followed by "." and six characters), every byte is checked to have reached that file
// and its data is synced to the disk before it is renamed over the path, so the path names either
// the old file, byte for byte, or the new one, complete. A path that names a link writes the
// file the link names. An existing file keeps its permissions (and its owner, where that may be
// given).
//
// Raises EFCreateError with the path, leaving the old file as it was and no new file behind, when
// the folder is missing or allows no new file, the existing file may not be written, a write
// falls short (a full disk, a size limit) or the sync or the rename fails. An existing path that
// is not a regular file (a folder, a FIFO, a device) is refused with the reason, untouched.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);
