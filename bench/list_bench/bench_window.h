#pragma once

#include "platform/widgets/Dialogs.h"
#include "windows/Forms.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

// Dialogs that never block: a benchmark counts the boxes instead of waiting for a user.
class TSilentDialogs : public TDialogs
{
public:
    void ShowMessage(const QString&) override { ++boxes; }
    bool ConfirmWarning(const QString&, const QString&) override { return ++boxes, false; }
    void ShowInformation(const QString&, const QString&) override { ++boxes; }
    bool ConfirmOverwrite(const QString&, const QString&) override { return ++boxes, false; }
    void ShowError(const QString&, const QString& text) override
    {
        ++boxes;
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
    // Cancelled, unless a file was given for the next dialog: then that file and type are chosen.
    bool RunFileDialog(TFileDialog& dialog) override
    {
        if (nextFileName.isEmpty())
            return false;
        dialog.fileName = std::exchange(nextFileName, {});
        dialog.typeIndex = nextTypeIndex;
        return true;
    }
    bool ChooseFont(QFont&, QColor&) override { return false; }
    bool ChooseColor(QColor&) override { return false; }

    qint64 boxes = 0;
    QString nextFileName;
    int nextTypeIndex = 1;
};

// The program's windows as start-up creates them, the main window shown (offscreen), with
// silent dialogs.
class TBenchWindow
{
public:
    TBenchWindow();
    ~TBenchWindow();

    TMainForm& Form() { return *forms_->MainForm; }
    THashListForm& HashListForm() { return *forms_->HashListForm; }
    TProcessingForm& AddingForm() { return *forms_->ProcessingForm; }
    qint64 Boxes() const { return dialogs_.boxes; }
    // The next file dialog chooses this file with this type (1-based) instead of cancelling.
    void ChooseInNextFileDialog(const QString& fileName, int typeIndex)
    {
        dialogs_.nextFileName = fileName;
        dialogs_.nextTypeIndex = typeIndex;
    }

private:
    TSilentDialogs dialogs_;
    // The windows read and write their settings here, so no file beside the program steers a run.
    QTemporaryDir settingsFolder_;
    std::unique_ptr<TForms> forms_;
};

// The absolute native path of a folder named on the command line, as a drop would give it.
QByteArray DroppedPath(const QString& folder);

// Drops the folder on the main window and selects every row, ready for a digest run.
void DropFolderAndSelectAll(TMainForm& form, const QString& folder);
// Drops the folder, selects every row and digests them with the digest type.
void DropAndDigestFolder(TMainForm& form, const QString& folder, int type);

// After a comparison: "rows=N matched=M ok=A renamed=B mismatch=C notcomputed=D missing=E
// extra=F", the rows of the digest list, those with a matched file, those of each result, and the
// main-list files with a value that no row holds.
QByteArray ResultFields(TBenchWindow& window);

// A 64-digit hexadecimal value with its letters in random case.
QByteArray RandomMixedCaseValue(QRandomGenerator& random);

// The resident set of this process now, and the largest it has been, in bytes.
qint64 ResidentBytes();
qint64 PeakResidentBytes();

// Seconds since the timer started, as a decimal text.
inline double ElapsedSeconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}
