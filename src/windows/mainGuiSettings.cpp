// The main window's settings operations: the settings file read into all windows at start-up and
// written from them at the close.
#include "platform/text/MemIniFile.h"
#include "platform/widgets/WindowGeometry.h"
#include "settings/SettingsFile.h"
#include "windows/config.h"
#include "windows/mainGui.h"

#include <QCheckBox>
#include <QComboBox>

void TMainForm::LoadSettings()
{
    TConfigForm& config = *configForm_;
    WithSettingsFile(SettingsLocation, [&](TMemIniFile& store) {
        const TSettingsValues values = ReadSettingsValues(store);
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
            TWindowGeometry::Of(*pasteWindow_).SetOuterGeometry(values.pasteWindow);
    });
    digestComboBox->setCurrentIndex(config.defaultDigestComboBox->currentIndex());
}

void TMainForm::SaveSettings()
{
    const TConfigForm& config = *configForm_;
    WithSettingsFile(SettingsLocation, [&](TMemIniFile& store) {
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
        WriteSettingsValues(store, values);
    });
}
