// Saving the file list as an md5sum list (Shift-JIS or UTF-8) or as CSV.
#include "lists/ListModelTexts.h"
#include "lists/ListWriters.h"
#include "mainGui.h"
#include "platform/text/NativeNames.h"
#include "platform/text/SjisCodec.h"
#include "platform/widgets/Application.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The save dialog's file types, by their 1-based index.
enum TSaveType { Md5sumType = 1, CsvType = 2, Md5sumUtf8Type = 3 };

// The extension a save dialog's file type gives the written name; empty for an unknown type. An
// md5sum list takes its rows' algorithm's (".md5" for MD5, as always).
QString ExtensionOfSaveType(int typeIndex, const TListTexts& rows)
{
    switch (typeIndex) {
    case Md5sumType:
    case Md5sumUtf8Type:
        return SavedListExtension(rows);
    case CsvType:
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
    const QString extension = ExtensionOfSaveType(typeIndex, TListModelTexts(*fileList));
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
    switch (typeIndex) {
    case Md5sumType:
        // A name Shift-JIS cannot hold: the user is told and offered the UTF-8 list instead;
        // キャンセル writes nothing.
        if (const QString lacking = FirstNameShiftJisLacks(); !lacking.isEmpty()) {
            if (dialogs.ConfirmWarning(tr("警告"), ShiftJisLacksQuestion(lacking)))
                SaveMd5sumUtf8List(fileName);
            break;
        }
        SaveMd5sumList(fileName);
        break;
    case CsvType:
        SaveCsvList(fileName);
        break;
    case Md5sumUtf8Type:
        SaveMd5sumUtf8List(fileName);
        break;
    }
}

QString TMainForm::FirstNameShiftJisLacks() const
{
    for (qsizetype row = 0; row < fileList->RowCount(); ++row) {
        const TFileRow& file = fileList->At(row);
        if (file.value.isEmpty())
            continue;
        const QString name = NativeNameText(file.path.sliced(file.path.lastIndexOf('/') + 1));
        if (!SjisHolds(name))
            return name;
    }
    return {};
}

void TMainForm::SaveMd5sumList(const QString& fileName)
{
    WriteListFile(fileName, Md5sumListBytes(TListModelTexts(*fileList)));
}

void TMainForm::SaveMd5sumUtf8List(const QString& fileName)
{
    // Names relative to the folder the list is saved in, as `cd FOLDER && sha256sum -c` reads them.
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    WriteListFile(fileName, Md5sumUtf8ListBytes(TListModelTexts(*fileList), folder));
}

void TMainForm::SaveCsvList(const QString& fileName)
{
    WriteListFile(fileName, CsvListBytes(TListModelTexts(*fileList)));
}
