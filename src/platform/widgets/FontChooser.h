#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QLineEdit;
class QPushButton;

// The font chooser: the toolkit's font dialog, which has no colour, and under it a colour control
// whose colour the dialog's sample shows; the control picks its colour through the colour chooser
// of the application's dialogs. A font whose family is not installed is shown in the family that
// stands in for it, and a choice that keeps that family gives back the family asked for, so
// confirming without a change never swaps the stored name for the one installed here.
class TFontChooser : public QDialog
{
    Q_OBJECT

public:
    TFontChooser(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QFont SelectedFont() const;
    QColor SelectedColor() const { return color_; }

    QFontDialog* FontDialog() const { return fonts_; }
    QPushButton* ColorButton() const { return colorButton_; }

    // The family the chooser shows for a font: its own where installed, else its stand-in.
    static QString ShownFamily(const QFont& font);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseColor();
    void ShowColor();

    QFontDialog* fonts_;
    QPushButton* colorButton_;
    QLineEdit* sample_;
    QString askedFamily_;
    QString shownFamily_;
    QColor color_;
};
