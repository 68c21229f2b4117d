#include "QtDialogs.h"

#include "Application.h"
#include "FileDialog.h"
#include "FontChooser.h"
#include "platform/text/ShownText.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon BoxIcon(TMessageIcon icon)
{
    switch (icon) {
    case TMessageIcon::Information:
        return QMessageBox::Information;
    case TMessageIcon::Warning:
        return QMessageBox::Warning;
    case TMessageIcon::Stop:
        return QMessageBox::Critical;
    case TMessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Runs the box's own loop and gives what it ended with; once boxes are ended (the program ends on
// a signal) the box is not shown at all and counts as rejected.
int RunBox(QDialog& box)
{
    if (Application().BoxesEnded())
        return QDialog::Rejected;
    const TApplication::TBoxLoop loop;
    return box.exec();
}

// Every box shows its text within the limit of a shown text: a message may carry a name from a
// list.
void ShowOkBox(TMessageIcon icon, const QString& title, const QString& text)
{
    QMessageBox box(
        BoxIcon(icon), title, ShownText(text), QMessageBox::NoButton, QApplication::activeWindow());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    RunBox(box);
}

// A warning with an accepting and a declining button; Escape declines. True when accepted.
bool AskWarning(const QString& title, const QString& text, const QString& accept,
    const QString& decline, bool acceptIsDefault)
{
    QMessageBox box(QMessageBox::Warning, title, ShownText(text), QMessageBox::NoButton,
        QApplication::activeWindow());
    QPushButton* yes = box.addButton(accept, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(decline, QMessageBox::RejectRole);
    box.setDefaultButton(acceptIsDefault ? yes : no);
    box.setEscapeButton(no);
    RunBox(box);
    return box.clickedButton() == yes;
}

} // namespace

bool TQtDialogs::ConfirmOverwrite(const QString& title, const QString& fileName)
{
    // Replacing a file is not the default: Enter and Escape both keep it.
    const TQuestionButtons buttons = OverwriteButtons();
    return AskWarning(title, OverwriteQuestion(fileName), buttons.accept, buttons.decline, false);
}

void TQtDialogs::ShowMessage(const QString& text)
{
    ShowOkBox(TMessageIcon::None, Application().Title(), text);
}

bool TQtDialogs::ConfirmWarning(const QString& title, const QString& text)
{
    const TQuestionButtons buttons = WarningButtons();
    return AskWarning(title, text, buttons.accept, buttons.decline, true);
}

void TQtDialogs::ShowInformation(const QString& title, const QString& text)
{
    ShowOkBox(TMessageIcon::Information, title, text);
}

void TQtDialogs::ShowError(const QString& title, const QString& text)
{
    ShowOkBox(TMessageIcon::Stop, title, text);
}

bool TQtDialogs::RunFileDialog(TFileDialog& dialog)
{
    TQtFileDialog fileDialog(dialog, QApplication::activeWindow());
    if (RunBox(fileDialog) != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return false;
    fileDialog.TakeChoice(dialog);
    return true;
}

bool TQtDialogs::ChooseFont(QFont& font, QColor& color)
{
    TFontChooser chooser(font, color, QApplication::activeWindow());
    if (RunBox(chooser) != QDialog::Accepted)
        return false;
    font = chooser.SelectedFont();
    color = chooser.SelectedColor();
    return true;
}

bool TQtDialogs::ChooseColor(QColor& color)
{
    QColorDialog chooser(color, QApplication::activeWindow());
    if (RunBox(chooser) != QDialog::Accepted)
        return false;
    color = chooser.selectedColor();
    return true;
}
