#pragma once

#include <QString>

// Files below this size are refused before they are read: no list fits in them.
inline constexpr qint64 MinimumListFileSize = 16;

// Whether the look-up of a chosen list path finds something smaller than the minimum: a file by
// its true 64-bit size; a folder or special file counts as empty. A path that is not found is not
// too small (reading it reports the error).
bool TooSmallForList(const QString& path);
