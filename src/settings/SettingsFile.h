#pragma once

#include "settings/SettingsLocation.h"
#include "settings/SettingsValues.h"

#include <exception>
#include <functional>
#include <optional>

class TMemIniFile;

// What a program found in the settings file at start-up, and what its windows showed once those
// values were applied; the close compares with both (WriteSettingsAtClose).
struct TSettingsAtStart
{
    TSettingsValues read;
    TSettingsValues shown;
};

// The file is read and written back under a lock file beside it (the file's name and ".lock"), so
// that two programs starting or closing at once do not interleave; a lock that cannot be had
// within a few seconds is done without. A missing folder of the file written is created.

// Start-up: opens location.readFrom into a store, runs `work` on it and writes the store to
// location.writeTo, also when `work` failed; then `work`'s error goes on. Once the file is written,
// location.readFrom is location.writeTo, so the close reads what start-up wrote.
// A file to start from that is not the one written (beside the executable, where it may not be
// written) and cannot be read is passed over: the store is read from location.writeTo instead
// (empty when it is missing), and the opening's error is returned for the caller to show once.
// Any other error of the opening or the writing goes on as it is (EFOpenError, EFCreateError).
std::exception_ptr LoadSettingsFile(
    TSettingsLocation& location, const std::function<void(TMemIniFile&)>& work);

// The close: opens location.readFrom again (another program may have written it since), runs
// `work` on it and writes the store to location.writeTo, also when `work` failed; errors go on as
// for LoadSettingsFile.
void SaveSettingsFile(
    const TSettingsLocation& location, const std::function<void(TMemIniFile&)>& work);

// Writes every key of `values` into the store read at the close, except that a key whose value in
// the store differs from the one read at start-up (another program changed it) and that this
// program did not change (it shows what it showed at start-up) keeps the store's value. Without a
// start-up record every key is written from `values`.
void WriteSettingsAtClose(TMemIniFile& store, const TSettingsValues& values,
    const std::optional<TSettingsAtStart>& atStart);
