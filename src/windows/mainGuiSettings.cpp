// The main window's settings operations: the settings file read into all windows at start-up and
// written from them at the close, and the settings dialog shown from the menu.
#include "platform/text/MemIniFile.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/WindowGeometry.h"
#include "settings/SettingsFile.h"
#include "windows/config.h"
#include "windows/mainGui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>

void TMainForm::LoadSettings()
{
    TConfigForm& config = *configForm_;
    settingsAtStart_.reset();
    const auto apply = [&](TMemIniFile& store) {
        const TSettingsValues values = ReadSettingsValues(store);
        settingsAtStart_ = TSettingsAtStart {values, values};
        // Also when applying stops part-way: the close compares with what the windows showed.
        const auto noteShown = qScopeGuard([this] { settingsAtStart_->shown = ShownSettings(); });
        config.UseLowerCaseForHashValue->setChecked(values.outputLowerCase);
        config.droppedAndSelectCheckBox->setChecked(values.autoSelectAtDnD);
        config.defaultDigestComboBox->setCurrentIndex(values.defaultDigestType);
        config.restoreFormCheckBox->setChecked(values.restoreForm);
        HashEditPanel->setVisible(values.showEditBox);
        const bool restore = config.restoreFormCheckBox->isChecked();
        LoadListWindow(
            {this, fileListView}, values.showGridLines, values.look, values.mainWindow, restore);
        // The digest list takes the main list's font as it came out, not the stored one.
        LoadListWindow(digestListParts_, values.showGridLines, ListLookOf(*fileListView),
            values.digestListWindow, restore);
        if (restore && pasteWindow_ != nullptr)
            TWindowGeometry::Of(*pasteWindow_).SetRestoredGeometry(values.pasteWindow);
    };
    const std::exception_ptr passedOver = LoadSettingsFile(SettingsLocation, apply);
    digestComboBox->setCurrentIndex(config.defaultDigestComboBox->currentIndex());
    // A file beside the executable that could not be read, passed over for the user's own file.
    if (passedOver)
        Application().ShowException(passedOver);
}

void TMainForm::SaveSettings()
{
    SaveSettingsFile(SettingsLocation, [this](TMemIniFile& store) {
        WriteSettingsAtClose(store, ShownSettings(), settingsAtStart_);
    });
}

TSettingsValues TMainForm::ShownSettings()
{
    const TConfigForm& config = *configForm_;
    TSettingsValues values;
    values.outputLowerCase = config.UseLowerCaseForHashValue->isChecked();
    values.autoSelectAtDnD = config.droppedAndSelectCheckBox->isChecked();
    values.defaultDigestType = config.defaultDigestComboBox->currentIndex();
    values.restoreForm = config.restoreFormCheckBox->isChecked();
    SaveListWindow({this, fileListView}, values.mainWindow);
    SaveListWindow(digestListParts_, values.digestListWindow);
    if (pasteWindow_ != nullptr)
        values.pasteWindow = TWindowGeometry::Of(*pasteWindow_).OuterGeometry();
    values.showEditBox = !HashEditPanel->isHidden();
    values.showGridLines = fileListView->GridLines();
    values.look = ListLookOf(*fileListView);
    return values;
}

void TMainForm::SettingMainMenuClick()
{
    if (configForm_ != nullptr)
        configForm_->ShowModeless();
}
