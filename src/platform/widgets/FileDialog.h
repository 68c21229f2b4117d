#pragma once

#include "platform/widgets/Dialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QMimeDatabase>

// Icons and type names of a file dialog's entries from their names and kinds alone. The file's
// contents are never read: reading a device, a FIFO or a file such as /proc/kmsg can block its
// reader for good, and the dialog's model reads on its own thread and waits for it when it ends.
class TNameOnlyIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // The one provider of the program's dialogs; it outlives every dialog's model.
    static TNameOnlyIconProvider& Instance();

private:
    QMimeType TypeByName(const QFileInfo& info) const;

    QMimeDatabase mimeTypes_;
};

// True when the folder that a chosen file name lies in exists.
bool FolderOfFileExists(const QString& fileName);

// The box text for a folder that does not exist, in the toolkit's own (translated) words.
QString MissingFolderText(const QString& folder);

// The file an open dialog with a default extension (without its dot) opens for a typed name:
// the name as typed when it exists or its last name has a dot, else with the extension added.
QString OpenedFileName(const QString& typed, const QString& defaultExtension);

// The program's open and save dialog: Qt's own dialog (not the desktop's, which reads contents
// to find icons and cannot be told the rules below), set up from the program's dialog settings.
// The save dialog refuses a name whose folder does not exist; the open dialog adds its default
// extension only to a name that does not exist as typed.
class TQtFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    TQtFileDialog(const TFileDialog& settings, QWidget* parent);

    // Writes the chosen file name and type back into `settings`.
    void TakeChoice(TFileDialog& settings) const;

protected:
    void accept() override;
    // Shows why a name was refused; the dialog stays open.
    virtual void RefuseMissingFolder(const QString& folder);

private:
    QStringList filters_;
    QStringList labels_;
    // An open dialog's default extension, added by TakeChoice.
    QString openExtension_;
};
