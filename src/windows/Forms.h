#pragma once

#include "windows/AddHashValue.h"
#include "windows/HashList.h"
#include "windows/Process.h"
#include "windows/Processing.h"
#include "windows/about.h"
#include "windows/config.h"
#include "windows/mainGui.h"

#include <QString>
#include <QStringList>
#include <memory>

// The program's windows, each a single instance created at start-up and kept until the end.
struct TForms
{
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TAboutForm> AboutForm;
    std::unique_ptr<TGetHashValProcessingForm> GetHashValProcessingForm;
    std::unique_ptr<THashListForm> HashListForm;
    std::unique_ptr<TAddHashValueForm> AddHashValueForm;
    std::unique_ptr<TProcessingForm> ProcessingForm;
    std::unique_ptr<TConfigForm> ConfigForm;
    // The object names of the windows in the order they were created.
    QStringList CreationOrder;
};

// Creates the windows in their start-up order, each completely before the next:
// MainForm, AboutForm, GetHashValProcessingForm, HashListForm, AddHashValueForm, ProcessingForm,
// ConfigForm; then the settings are loaded into all of them (the settings dialog holds some of the
// values, so it comes last). A failure of loading the settings is reported and start-up goes on.
// Only the main window is shown afterwards, by the caller.
std::unique_ptr<TForms> CreateForms();
