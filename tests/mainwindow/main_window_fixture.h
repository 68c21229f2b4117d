/*
 * Creates the program's forms afresh for each test and shows the main one. Its helpers prepare
 * files in the scratch folder, hand paths to the form as a drop, select rows and start a run, then
 * read the outcome from the list's cells. Dialogs opened on the way are answered by the scripted
 * double, so a test queues its answers before the step that asks.
 */
#pragma once

#include "mainwindow/Forms.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

// The real windows as start-up creates them, with scripted dialogs, options held by the test and
// a scratch folder for files to drop.
class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
        : forms(CreateForms())
        , form(*forms->MainForm)
    {
        // The form receives the address of the test's own options before it is shown, so a test
        // can change them through the member.
        form.SetOptions(&options);
        form.show();
    }

    QString Path(const QString& relative) const { return scratch.filePath(relative); }

    QString WriteFile(const QString& relative, const QByteArray& content = {}) const
    {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The file is closed when this object goes out of scope, so the content is written out by
        // the time the caller has the path.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
        return path;
    }

    QString MakeFolder(const QString& relative) const
    {
        QDir().mkpath(Path(relative));
        return Path(relative);
    }

    static void SetModified(const QString& path, qint64 secondsSinceEpoch)
    {
        // The first entry is the access time, the second the modification time. A failed assertion
        // below leaves only this helper, not the test that called it.
        const timespec times[2] = {{secondsSinceEpoch, 0}, {secondsSinceEpoch, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }

    QString Cell(qsizetype row, int column) const { return form.fileList->CellText(row, column); }
    qsizetype Rows() const { return form.fileList->RowCount(); }

    QStringList Column(int column) const
    {
        QStringList cells;
        for (qsizetype row = 0; row < Rows(); ++row)
            cells << Cell(row, column);
        return cells;
    }

    void Drop(const QStringList& paths) { form.FormDropFiles(paths); }

    void SelectOnly(std::initializer_list<qsizetype> rows)
    {
        form.fileListView->DeselectAllRows();
        for (qsizetype row : rows)
            form.fileListView->SelectRows(row, row);
    }

    void RunWith(const QString& type)
    {
        form.digestComboBox->setCurrentText(type);
        form.execButtonClick();
    }

    // Members are built in this order and destroyed in reverse: the dialogs and options exist
    // before the forms and outlive them, and `form` is bound once `forms` is filled.
    TScopedScriptedDialogs dialogs;
    TMainOptionValues options;
    QTemporaryDir scratch;
    std::unique_ptr<TForms> forms;
    TMainForm& form;
};
