// Saving the file list as an md5sum list or as CSV, and reading digest list texts.
#include "lists/ListWriters.h"
#include "mainGui.h"
#include "mainwindow/ListModelTexts.h"
#include "platform/Application.h"

#include <QFileInfo>

namespace {

// The extension a save dialog's file type gives the written name; empty for an unknown type.
QString ExtensionOfSaveType(int typeIndex)
{
    switch (typeIndex) {
    case 1:
        return QStringLiteral(".md5");
    case 2:
        return QStringLiteral(".csv");
    default:
        return {};
    }
}

} // namespace

void TMainForm::SaveMenuItemClick()
{
    TDialogs& dialogs = Application().Dialogs();
    if (!dialogs.RunFileDialog(OrvexSaveDialog))
        return;
    const int typeIndex = OrvexSaveDialog.typeIndex;
    const QString extension = ExtensionOfSaveType(typeIndex);
    if (extension.isEmpty())
        return;
    const QString typed = OrvexSaveDialog.fileName;
    const QString fileName = ReplaceExtension(typed, extension);
    OrvexSaveDialog.fileName = fileName;
    // The dialog asked about the name as typed; another existing file that the new extension
    // names is asked about here, so no list is replaced unasked.
    if (fileName != typed && QFileInfo::exists(fileName)
        && !dialogs.ConfirmOverwrite(OrvexSaveDialog.title, fileName))
        return;
    if (typeIndex == 1)
        SaveMd5sumList(fileName);
    else
        SaveCsvList(fileName);
}

void TMainForm::SaveMd5sumList(const QString& fileName)
{
    WriteListFile(fileName, Md5sumListBytes(TListModelTexts(*fileList)));
}

void TMainForm::SaveCsvList(const QString& fileName)
{
    WriteListFile(fileName, CsvListBytes(TListModelTexts(*fileList)));
}

digestListArray TMainForm::ParseDigestLines(const TextLines& lines)
{
    return ::ParseDigestLines(lines, AWKStr1, [] { Application().ProcessMessages(); });
}

digestListArray TMainForm::LoadDigestListFile(const QString& fileName)
{
    return ParseDigestLines(ReadTextLines(fileName));
}
