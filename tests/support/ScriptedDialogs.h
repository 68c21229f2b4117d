#pragma once

#include "platform/widgets/Dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// A box as the program asked for it.
struct TRecordedBox
{
    QString title;
    QString text;
    TMessageIcon icon = TMessageIcon::None;
    QStringList buttons;
};

// The dialogs of the program answered from a script: every box is recorded, questions take the
// next scripted answer, so no test blocks in a modal loop. A question without a scripted answer
// fails the test and is answered with Cancel.
class TScriptedDialogs : public TDialogs
{
public:
    void ShowMessage(const QString& text) override;
    bool ConfirmWarning(const QString& title, const QString& text) override;
    void ShowInformation(const QString& title, const QString& text) override;
    bool ConfirmOverwrite(const QString& title, const QString& fileName) override;
    void ShowError(const QString& title, const QString& text) override;
    bool RunFileDialog(TFileDialog& dialog) override;
    bool ChooseFont(QFont& font, QColor& color) override;
    bool ChooseColor(QColor& color) override;

    // The texts of the recorded boxes, in order.
    QStringList Texts() const;

    std::vector<TRecordedBox> boxes;
    std::deque<std::optional<bool>> confirmAnswers; // true: OK (or yes to an overwrite question)
    // A file name (several files: the names one per line), or nullopt for Cancel.
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<int> fileTypeAnswers; // the file type chosen (1-based); none keeps the one shown
    std::vector<TFileDialog> fileDialogsShown; // each dialog's settings as it was opened
    std::deque<std::optional<QFont>> fontAnswers;
    // The colour chosen with each confirmed font; none left keeps the colour offered.
    std::deque<QColor> fontColorAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    // What each chooser was preset with when it opened.
    std::vector<QFont> fontsOffered;
    std::vector<QColor> fontColorsOffered;
    std::vector<QColor> colorsOffered;
    // Runs inside every box, as if the user did something while it was open.
    std::function<void(const TRecordedBox&)> whileShown;

private:
    void Record(TRecordedBox box);
};

// Installs a scripted double as the application's dialogs for the lifetime of the guard.
class TScopedScriptedDialogs
{
public:
    TScopedScriptedDialogs();
    ~TScopedScriptedDialogs();
    TScopedScriptedDialogs(const TScopedScriptedDialogs&) = delete;
    TScopedScriptedDialogs& operator=(const TScopedScriptedDialogs&) = delete;

    TScriptedDialogs& operator*() { return dialogs_; }
    TScriptedDialogs* operator->() { return &dialogs_; }

private:
    TScriptedDialogs dialogs_;
};
