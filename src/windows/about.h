#pragma once

#include "platform/widgets/Colors.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QUrl;

// The About window: name, icon, version, a note and the maker's two links, shown centred and
// modal by the Help menu.
class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // The designed client area, below the window's own caption.
    static constexpr QSize ClientSize {285, 169};

    QFrame* Panel1; // the raised top part: icon, name, version and note
    QLabel* Image1; // the program's icon
    QLabel* Label1; // the program's name, large
    QLabel* VerLabel;
    QPlainTextEdit* Memo1; // the note, read-only
    QLabel* Label3; // "URL:" before the site's link
    QLabel* URLLabel;
    QLabel* Label4; // "Mail:" before the mail link
    QLabel* MailAddrLabel;
    QPushButton* CloseBitBtn;

    void labelMouseEnter(QLabel* label);
    void labelMouseLeave(QLabel* label);
    // Hands the address to the desktop, which opens it with the program it has for it.
    void labelClickedExec(const QUrl& address);
    void URLLabelClick();
    void MailAddrLabelClick();
    // The mail link: the maker's address with a subject and a body naming this version.
    QUrl MailLink() const;

    // Centres the window on the screen and shows it modal to the whole program; OK closes it.
    void ShowCentred();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // There is no cancel button: Escape does nothing.
    void reject() override { }

private:
    void CreatePanel(QWidget* client);
    void CreateLinks(QWidget* client);
    static QString AlgorithmsLine();
    void SetLabelColor(QLabel* label, TColor color);
    // A link's colour, and bold and underlined or plain.
    void SetLinkStyle(QLabel* label, TColor color, bool emphasised);
};

// The version text of the About window: "Version [X.Y.Z]".
QString VersionLabelText();
