#pragma once

#include "settings/SettingsLocation.h"

#include <functional>

class TMemIniFile;

// Opens the settings file into a store, runs `work` on it and writes the store back, also when
// `work` failed; then `work`'s error goes on. An error of the opening or the writing goes on as it
// is (EFOpenError, EFCreateError). A missing folder of the file written is created.
void WithSettingsFile(
    const TSettingsLocation& location, const std::function<void(TMemIniFile&)>& work);
