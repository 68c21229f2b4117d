#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// The icon a modal box shows.
enum class TMessageIcon { None, Information, Warning, Stop };

// One entry of a file dialog's type list: the label shown and the name pattern ("*.md5").
struct TFileType
{
    QString label;
    QString pattern;
};

// The settings of a file dialog that the program keeps between uses. Running the dialog writes
// back the chosen file name (the first of several, or the folder) and the type last chosen.
struct TFileDialog
{
    // Open and Save choose one file; OpenFiles several existing files; Folder one existing folder.
    enum class TKind { Open, Save, OpenFiles, Folder };

    TKind kind = TKind::Open;
    QString title;
    std::vector<TFileType> types;
    int typeIndex = 1; // 1-based, the type shown first
    QString defaultExtension; // without the dot; empty adds none
    bool overwritePrompt = false;
    bool fileMustExist = true; // open dialogs only: false accepts a name that does not exist
    QString initialFolder;
    QString fileName; // offered when the dialog opens, the choice after it
    QStringList fileNames; // every file chosen (OpenFiles), in the order the dialog gives them
};

// Every modal box and chooser of the program goes through this one interface, so tests can answer
// them from a script instead of blocking in a modal loop.
class TDialogs
{
public:
    virtual ~TDialogs() = default;

    // The plain message box: titled with the application title, one text, one "OK" button.
    virtual void ShowMessage(const QString& text) = 0;
    // A warning with "OK" (the default) and "キャンセル" (Escape); true when OK was chosen.
    virtual bool ConfirmWarning(const QString& title, const QString& text) = 0;
    virtual void ShowInformation(const QString& title, const QString& text) = 0;
    // The question before an existing file is replaced; true when it may be replaced.
    virtual bool ConfirmOverwrite(const QString& title, const QString& fileName) = 0;
    // The application's error display: a stop icon and the error's text as given.
    virtual void ShowError(const QString& title, const QString& text) = 0;
    // False when the user cancelled; the dialog's file name and type are updated otherwise.
    virtual bool RunFileDialog(TFileDialog& dialog) = 0;
    // The font chooser, started on the font and its colour; false when the user cancelled.
    virtual bool ChooseFont(QFont& font, QColor& color) = 0;
    virtual bool ChooseColor(QColor& color) = 0;
};

// The name filter text of a file type, as Qt's file dialog takes it: "label (pattern)". The
// dialog hides the pattern part and shows the label as given, so a label may name another pattern
// than the one behind it ("すべてのファイル(*.*)" for "*").
QString FileTypeFilter(const TFileType& type);

// The text of the question before an existing file is replaced.
QString OverwriteQuestion(const QString& fileName);

// The text of the question before a Shift-JIS file would write a name as "?": the name, and the
// offer of the UTF-8 type.
QString ShiftJisLacksQuestion(const QString& name);

// The buttons of a question, accepting then declining, in the interface language: the warning's
// OK and キャンセル, the overwrite question's はい and いいえ.
struct TQuestionButtons
{
    QString accept;
    QString decline;
};
TQuestionButtons WarningButtons();
TQuestionButtons OverwriteButtons();
