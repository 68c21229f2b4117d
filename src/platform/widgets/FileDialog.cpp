#include "FileDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>

namespace {

// Qt's file mode for the program's dialog kind.
QFileDialog::FileMode FileModeOf(const TFileDialog& settings)
{
    switch (settings.kind) {
    case TFileDialog::TKind::Save:
        return QFileDialog::AnyFile;
    case TFileDialog::TKind::OpenFiles:
        return QFileDialog::ExistingFiles;
    case TFileDialog::TKind::Folder:
        return QFileDialog::Directory;
    case TFileDialog::TKind::Open:
        break;
    }
    return settings.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

} // namespace

QMimeType TNameOnlyIconProvider::TypeByName(const QFileInfo& info) const
{
    // Matching by extension only: the name decides, the file is never opened.
    return mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

QIcon TNameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (info.isDir())
        return icon(Folder);
    if (!info.isFile())
        return icon(File);
    const QMimeType type = TypeByName(info);
    QIcon themed = QIcon::fromTheme(type.iconName());
    if (themed.isNull())
        themed = QIcon::fromTheme(type.genericIconName());
    return themed.isNull() ? icon(File) : themed;
}

QString TNameOnlyIconProvider::type(const QFileInfo& info) const
{
    // Qt names folders, drives and special files from the file's kind; only regular files would
    // have their contents read.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType type = TypeByName(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

TNameOnlyIconProvider& TNameOnlyIconProvider::Instance()
{
    static TNameOnlyIconProvider provider;
    return provider;
}

bool FolderOfFileExists(const QString& fileName)
{
    return QFileInfo(QFileInfo(fileName).absolutePath()).isDir();
}

QString MissingFolderText(const QString& folder)
{
    return QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                           "correct directory name was given.")
        .arg(folder);
}

QString OpenedFileName(const QString& typed, const QString& defaultExtension)
{
    const QFileInfo file(typed);
    if (defaultExtension.isEmpty() || file.exists() || file.fileName().contains(u'.'))
        return typed;
    return typed + u'.' + defaultExtension;
}

TQtFileDialog::TQtFileDialog(const TFileDialog& settings, QWidget* parent)
    : QFileDialog(parent, settings.title, settings.initialFolder)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setIconProvider(&TNameOnlyIconProvider::Instance());
    const bool save = settings.kind == TFileDialog::TKind::Save;
    setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(FileModeOf(settings));
    // The type selector is reached by a key as well, like every other control of the dialog; Qt's
    // label has no buddy, so it would show the "&" and take no key.
    setLabelText(QFileDialog::FileType, tr("ファイルの種類(&T):"));
    if (auto* label = findChild<QLabel*>(QStringLiteral("fileTypeLabel")))
        label->setBuddy(findChild<QComboBox*>(QStringLiteral("fileTypeCombo")));
    setOption(QFileDialog::DontConfirmOverwrite, !settings.overwritePrompt);
    setOption(QFileDialog::HideNameFilterDetails);
    // Qt's dialog would add the extension to any name without one, also to an existing
    // SHA256SUMS; the open dialog adds it itself.
    if (save)
        setDefaultSuffix(settings.defaultExtension);
    else
        openExtension_ = settings.defaultExtension;
    for (const TFileType& type : settings.types) {
        filters_ << FileTypeFilter(type);
        labels_ << type.label;
    }
    setNameFilters(filters_);
    if (settings.typeIndex >= 1 && settings.typeIndex <= filters_.size())
        selectNameFilter(filters_.at(settings.typeIndex - 1));
    if (!settings.fileName.isEmpty())
        selectFile(settings.fileName);
}

void TQtFileDialog::TakeChoice(TFileDialog& settings) const
{
    const QStringList files = selectedFiles();
    if (!files.isEmpty())
        settings.fileName = OpenedFileName(files.constFirst(), openExtension_);
    settings.fileNames = files;
    // The dialog names the chosen type by its filter or, hiding the pattern, by its label.
    const QString selected = selectedNameFilter();
    const qsizetype chosen
        = filters_.contains(selected) ? filters_.indexOf(selected) : labels_.indexOf(selected);
    if (chosen >= 0)
        settings.typeIndex = int(chosen) + 1;
}

void TQtFileDialog::accept()
{
    const QStringList files = selectedFiles();
    // A name that is a folder makes Qt's dialog open that folder instead.
    if (acceptMode() == QFileDialog::AcceptSave && !files.isEmpty()
        && !QFileInfo(files.constFirst()).isDir() && !FolderOfFileExists(files.constFirst())) {
        RefuseMissingFolder(QFileInfo(files.constFirst()).absolutePath());
        return;
    }
    QFileDialog::accept();
}

void TQtFileDialog::RefuseMissingFolder(const QString& folder)
{
    // As Qt's dialog itself tells of a missing file or folder.
    QMessageBox::warning(this, windowTitle(), MissingFolderText(folder));
}
