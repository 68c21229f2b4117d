/*
 * Answers message boxes, questions and choosers from queues that a test fills beforehand. A box is
 * recorded and its hook run first; a question then takes the front of its answer queue through one
 * shared helper. The file, font and colour choosers save what they were offered before an answer
 * overwrites it. Both kinds of yes/no question draw on the same queue, so its answers must stand
 * in the order the questions come up. A guard object points the application at its own script
 * while it lives.
 */
#include "support/ScriptedDialogs.h"

#include "platform/widgets/Application.h"

#include <gtest/gtest.h>

namespace {

// Takes the next scripted answer into `chosen`; false for Cancel. No answer left fails the test and
// reads as Cancel.
template<typename Answer>
bool TakeAnswer(std::deque<std::optional<Answer>>& answers, const QString& what, Answer& chosen)
{
    if (answers.empty()) {
        ADD_FAILURE() << "no scripted answer for " << what.toStdString();
        return false;
    }
    // An empty optional is a scripted Cancel: it is used up like any other answer, but `chosen`
    // keeps its value.
    const bool given = answers.front().has_value();
    if (given)
        chosen = *answers.front();
    answers.pop_front();
    return given;
}

} // namespace

void TScriptedDialogs::Record(TRecordedBox box)
{
    boxes.push_back(box);
    // The box is already in the list when the hook runs, and the hook gets the local copy, which
    // stays valid even if a further box makes the vector reallocate.
    if (whileShown)
        whileShown(box);
}

void TScriptedDialogs::ShowMessage(const QString& text)
{
    Record({Application().Title(), text, TMessageIcon::None, {QStringLiteral("OK")}});
}

bool TScriptedDialogs::ConfirmWarning(const QString& title, const QString& text)
{
    const TQuestionButtons buttons = WarningButtons();
    Record({title, text, TMessageIcon::Warning, {buttons.accept, buttons.decline}});
    bool ok = false;
    // A scripted false and a scripted Cancel both return false. The answer is taken after the hook
    // has run, so the hook can still supply it.
    return TakeAnswer(confirmAnswers, text, ok) && ok;
}

bool TScriptedDialogs::ConfirmOverwrite(const QString& title, const QString& fileName)
{
    const QString text = OverwriteQuestion(fileName);
    const TQuestionButtons buttons = OverwriteButtons();
    Record({title, text, TMessageIcon::Warning, {buttons.accept, buttons.decline}});
    bool yes = false;
    return TakeAnswer(confirmAnswers, text, yes) && yes;
}

void TScriptedDialogs::ShowInformation(const QString& title, const QString& text)
{
    Record({title, text, TMessageIcon::Information, {QStringLiteral("OK")}});
}

void TScriptedDialogs::ShowError(const QString& title, const QString& text)
{
    Record({title, text, TMessageIcon::Stop, {QStringLiteral("OK")}});
}

bool TScriptedDialogs::RunFileDialog(TFileDialog& dialog)
{
    fileDialogsShown.push_back(dialog);
    if (!TakeAnswer(fileAnswers, dialog.title, dialog.fileName))
        return false;
    // Several files are scripted as one answer, the names one per line.
    dialog.fileNames = dialog.fileName.split(QLatin1Char('\n'));
    // Splitting yields at least one name, even for an empty answer, so there is a first one to
    // take: "a\nb" gives both names in the list and "a" here.
    dialog.fileName = dialog.fileNames.constFirst();
    // A cancelled dialog has returned by now, so its file type answer stays queued for the next
    // confirmed one.
    if (!fileTypeAnswers.empty()) {
        dialog.typeIndex = fileTypeAnswers.front();
        fileTypeAnswers.pop_front();
    }
    return true;
}

bool TScriptedDialogs::ChooseFont(QFont& font, QColor& color)
{
    fontsOffered.push_back(font);
    fontColorsOffered.push_back(color);
    if (!TakeAnswer(fontAnswers, QStringLiteral("the font chooser"), font))
        return false;
    if (!fontColorAnswers.empty()) {
        color = fontColorAnswers.front();
        fontColorAnswers.pop_front();
    }
    return true;
}

bool TScriptedDialogs::ChooseColor(QColor& color)
{
    colorsOffered.push_back(color);
    return TakeAnswer(colorAnswers, QStringLiteral("the colour chooser"), color);
}

QStringList TScriptedDialogs::Texts() const
{
    QStringList texts;
    for (const TRecordedBox& box : boxes)
        texts << box.text;
    return texts;
}

TScopedScriptedDialogs::TScopedScriptedDialogs()
{
    Application().SetDialogs(&dialogs_);
}

TScopedScriptedDialogs::~TScopedScriptedDialogs()
{
    // This runs before the member is destroyed, so the application isn't left pointing at a dead
    // object.
    Application().SetDialogs(nullptr);
}
