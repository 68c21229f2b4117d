/*
 * Lets a failed GoogleTest comparison show list entries as quoted, escaped strings; the printer
 * for a list calls the one for an entry, and argument-dependent lookup finds both from their
 * types.
 */
#pragma once

#include "lists/ParseDigestLines.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable failure output for list entries: the bytes of each field, escaped.
inline void PrintTo(const DigestListEntry& entry, std::ostream* out)
{
    *out << '{' << testing::PrintToString(entry.value.toStdString()) << ", "
         << testing::PrintToString(entry.bits.toStdString()) << ", "
         << testing::PrintToString(entry.fileName.toStdString()) << '}';
}

// An empty list prints as {}.
inline void PrintTo(const digestListArray& entries, std::ostream* out)
{
    *out << '{';
    for (size_t i = 0; i < entries.size(); ++i) {
        *out << (i == 0 ? "" : ", ");
        PrintTo(entries[i], out);
    }
    *out << '}';
}
