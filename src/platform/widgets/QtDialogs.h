/*
 * Puts the TDialogs interface on screen, so code holding that base class can ask without knowing
 * the toolkit. The file dialog, font and colour come in by non-const reference, leaving the bool
 * free for the answer.
 */
#pragma once

#include "platform/widgets/Dialogs.h"

// The dialogs on screen, modal to the active window.
class TQtDialogs : public TDialogs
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
};
