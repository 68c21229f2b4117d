/*
 * Builds the program's windows for each test and drives the main one: files are written to a
 * scratch folder, dropped into the list, selected and digested, and the results are read back from
 * the list model. Drops and runs call the form's handlers directly, with no real drag or button
 * press. The members' order matters: dialogs, options and folder exist before the windows are
 * created and are destroyed after them.
 */
#pragma once

#include "support/ScriptedDialogs.h"
#include "windows/Forms.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// The real windows as start-up creates them, with scripted dialogs, options held by the test and
// a scratch folder for files to drop.
class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
        : forms(CreateForms())
        , form(*forms->MainForm)
    {
        // The form gets a pointer to the test's own options, so a test can change them afterwards.
        form.SetOptions(&options);
        form.show();
    }

    // QTemporaryDir cannot remove names that are not UTF-8.
    ~MainWindowTest() override
    {
        // Runs before the members are destroyed, so these files are gone when the scratch folder
        // is removed. A file the test has already deleted makes unlink fail, which does no harm.
        for (const QByteArray& path : nativeFiles)
            unlink(path.constData());
    }

    QString Path(const QString& relative) const { return scratch.filePath(relative); }

    QString WriteFile(const QString& relative, const QByteArray& content = {}) const
    {
        const QString path = Path(relative);
        // Creates missing parent folders, so "sub/a.txt" works without a call to MakeFolder.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
        return path;
    }

    // The full path of a scratch entry whose name is native bytes (not necessarily UTF-8).
    QByteArray NativePath(const QByteArray& relative) const
    {
        return QFile::encodeName(scratch.path()) + '/' + relative;
    }

    QByteArray WriteNativeFile(const QByteArray& relative, const QByteArray& content = {}) const
    {
        const QByteArray path = NativePath(relative);
        nativeFiles.push_back(path);
        // Opened through POSIX because the name may hold bytes that would not survive a conversion
        // to QString.
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0) << path.toStdString();
        if (fd >= 0) {
            EXPECT_EQ(write(fd, content.constData(), std::size_t(content.size())), content.size());
            close(fd);
        }
        return path;
    }

    QString MakeFolder(const QString& relative) const
    {
        QDir().mkpath(Path(relative));
        return Path(relative);
    }

    static void SetModified(const QString& path, qint64 secondsSinceEpoch)
    {
        // Access time and modification time, in that order, both set to the whole second.
        const timespec times[2] = {{secondsSinceEpoch, 0}, {secondsSinceEpoch, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }

    QString Cell(qsizetype row, int column) const { return form.fileList->CellText(row, column); }
    qsizetype Rows() const { return form.fileList->RowCount(); }

    // The row whose path is these native bytes; -1 when there is none.
    qsizetype RowOf(const QByteArray& nativePath) const
    {
        for (qsizetype row = 0; row < Rows(); ++row) {
            if (form.fileList->At(row).path == nativePath)
                return row;
        }
        return -1;
    }

    QStringList Column(int column) const
    {
        QStringList cells;
        for (qsizetype row = 0; row < Rows(); ++row)
            cells << Cell(row, column);
        return cells;
    }

    void Drop(const QStringList& paths)
    {
        QList<QByteArray> native;
        for (const QString& path : paths)
            native << QFile::encodeName(path);
        form.FormDropFiles(native);
    }
    void DropNative(const QList<QByteArray>& paths) { form.FormDropFiles(paths); }

    void SelectOnly(std::initializer_list<qsizetype> rows)
    {
        // SelectRows adds to the selection, so the old one has to be cleared first.
        form.fileListView->DeselectAllRows();
        for (qsizetype row : rows)
            form.fileListView->SelectRows(row, row);
    }

    void RunWith(const QString& type)
    {
        // The selector is not editable, so a text that is not among its entries leaves the current
        // type unchanged.
        form.digestComboBox->setCurrentText(type);
        form.execButtonClick();
    }

    // Mutable so that the const writing helpers can record what the destructor must delete.
    mutable std::vector<QByteArray> nativeFiles;
    TScopedScriptedDialogs dialogs;
    TMainOptionValues options;
    QTemporaryDir scratch;
    std::unique_ptr<TForms> forms;
    // Refers to a window owned by forms and must be declared after it, because members are
    // initialised in order of declaration.
    TMainForm& form;
};
