#pragma once

#include "platform/text/SjisCodec.h"
#include "settings/SettingsLocation.h"
#include "support/ScriptedDialogs.h"
#include "windows/Forms.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The program's windows started and closed against a settings file in a scratch folder, as often
// as a test needs, with scripted dialogs.
class SettingsTest : public ::testing::Test
{
protected:
    SettingsTest() { SetSettingsLocation(TSettingsLocation {File(), File()}); }
    ~SettingsTest() override
    {
        forms.reset();
        SetSettingsLocation(previous);
    }

    QString File() const { return folder.filePath("orvex.ini"); }

    void WriteSettings(const QByteArray& bytes) const
    {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Settings() const
    {
        QFile file(File());
        if (!file.open(QIODevice::ReadOnly))
            return "(no file)";
        return file.readAll();
    }

    // Creates the windows as start-up does (the settings are loaded) and shows the main window.
    void Start()
    {
        forms.reset();
        forms = CreateForms();
        forms->MainForm->show();
    }

    // Closes the main window, which saves the settings.
    void Close() { forms->MainForm->close(); }

    TMainForm& Main() const { return *forms->MainForm; }
    TConfigForm& Config() const { return *forms->ConfigForm; }

    TScopedScriptedDialogs dialogs;
    QTemporaryDir folder;
    const TSettingsLocation previous = ProgramSettingsLocation();
    std::unique_ptr<TForms> forms;
};
