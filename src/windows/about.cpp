/*
 * Builds the modal About dialog and opens the site or a new mail when one of its two link labels
 * is clicked. The constructor installs the caption frame and fills the client widget it returns
 * with the panel, the links and the OK button. The links are plain QLabels, so eventFilter turns
 * their mouse events into hover and click handling. The label texts double as data: the click
 * handlers build their addresses from them. ShowCentred sets the icon and the position before it
 * shows the window.
 */
#include "about.h"

#include "OrvexVersion.h"
#include "platform/base/DigestAlgorithms.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CaptionFrame.h"
#include "platform/widgets/FormLook.h"
#include "platform/widgets/WindowGeometry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace {

QLabel* PlacedLabel(QWidget* parent, const char* name, const QString& text, QPoint place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(place);
    label->adjustSize();
    return label;
}

} // namespace

QString VersionLabelText()
{
    // ORVEX_VERSION has to be a string literal, since the preprocessor leaves it beside its
    // neighbours to be joined into one literal.
    return QStringLiteral("Version [" ORVEX_VERSION "]");
}

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("Orvex - About"));
    setFont(DialogFont());
    setWindowModality(Qt::ApplicationModal);
    // No buttons and no system menu in the title bar: the program's own caption.
    QWidget* client = TCaptionFrame::Install(*this, ClientSize);
    // The panel has to exist before the tab order is set below, because setTabOrder names Memo1.
    CreatePanel(client);
    CreateLinks(client);
    CloseBitBtn = new QPushButton(
        style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), client);
    CloseBitBtn->setObjectName(QStringLiteral("CloseBitBtn"));
    CloseBitBtn->setGeometry(208, 139, 75, 25);
    CloseBitBtn->setDefault(true);
    // OK ends the dialog through accept, as reject is overridden to do nothing.
    connect(CloseBitBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The button comes first in the tab order, so it has the focus when the window opens.
    setTabOrder(CloseBitBtn, Memo1);
    CloseBitBtn->setFocus();
}

void TAboutForm::CreatePanel(QWidget* client)
{
    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(0, 0, 285, 129);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 32, 32);
    Label1 = PlacedLabel(Panel1, "Label1", QStringLiteral("Orvex"), {48, 8});
    Label1->setFont(JapaneseFont(ListFontFamily(), 32));
    // PlacedLabel sized the label for the dialog font; it is measured again in the large font,
    // because the next step reads its right edge.
    Label1->adjustSize();
    // Beside the name, however wide the name's font draws it.
    const int versionLeft = std::max(120, Label1->geometry().right() + 1 + 8);
    VerLabel = PlacedLabel(Panel1, "VerLabel", VersionLabelText(), {versionLeft, 24});
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(1, 48, 283, 80);
    Memo1->setFont(JapanesePointFont(ListFontFamily(), 9));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(tr("このソフトは、フリーなソフトウェアです。\n"
                           "誰で自由に利用できます。\n"
                           "細かいことは、readme.txt を読んでください。\n"
                           "\n"
                           "バグ報告は作者のサイトまで。\n")
        + AlgorithmsLine());
}

// The line after the note that names the algorithms, from the algorithm table.
QString TAboutForm::AlgorithmsLine()
{
    QStringList names;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        names << QString::fromLatin1(row.prose.data(), qsizetype(row.prose.size()));
    return tr("ダイジェスト: ") + names.join(QStringLiteral(", "));
}

void TAboutForm::CreateLinks(QWidget* client)
{
    Label3 = PlacedLabel(client, "Label3", QStringLiteral("URL:"), {8, 136});
    // URLLabelClick opens this text as it stands, so it must stay a complete address with its
    // scheme.
    URLLabel
        = PlacedLabel(client, "URLLabel", QStringLiteral("https://orvex.example.org/"), {40, 136});
    Label4 = PlacedLabel(client, "Label4", QStringLiteral("Mail:"), {8, 152});
    MailAddrLabel
        = PlacedLabel(client, "MailAddrLabel", QStringLiteral("orvex@example.org"), {40, 152});
    // Both pointers are set before the first filter is installed, because eventFilter compares the
    // sender with both.
    for (QLabel* link : {URLLabel, MailAddrLabel}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
        SetLabelColor(link, clWindowText);
    }
}

void TAboutForm::SetLabelColor(QLabel* label, TColor color)
{
    QPalette colours = label->palette();
    // The colour is looked up in the application's palette, because earlier calls have already
    // replaced WindowText in the label's own.
    colours.setColor(QPalette::WindowText, ColorToQColor(color, QApplication::palette(label)));
    label->setPalette(colours);
}

void TAboutForm::SetLinkStyle(QLabel* label, TColor color, bool emphasised)
{
    SetLabelColor(label, color);
    QFont font = label->font();
    font.setBold(emphasised);
    font.setUnderline(emphasised);
    label->setFont(font);
    // Bold text is wider and no layout manages the label, so without this the end of the text
    // would be cut off.
    label->adjustSize();
}

void TAboutForm::labelMouseEnter(QLabel* label)
{
    SetLinkStyle(label, clHighlight, true);
}

void TAboutForm::labelMouseLeave(QLabel* label)
{
    SetLinkStyle(label, clWindowText, false);
}

void TAboutForm::labelClickedExec(const QUrl& address)
{
    // Whether the desktop found a program for it is not reported, as with any link.
    QDesktopServices::openUrl(address);
}

void TAboutForm::URLLabelClick()
{
    labelClickedExec(QUrl(URLLabel->text()));
}

QUrl TAboutForm::MailLink() const
{
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(MailAddrLabel->text());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), tr("Orvexの件"));
    // The body starts with the text of VerLabel, so the report names the same version as the
    // window shows.
    query.addQueryItem(QStringLiteral("body"), VerLabel->text() + tr("での報告です。"));
    link.setQuery(query);
    return link;
}

void TAboutForm::MailAddrLabelClick()
{
    labelClickedExec(MailLink());
}

void TAboutForm::ShowCentred()
{
    // The program's icon, also when it was set after this window was made.
    Image1->setPixmap(windowIcon().pixmap(32, 32));
    // Asked before this window is activated, so that it is the window the user was working in.
    // With none active, the primary screen is used.
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
    TWindowGeometry& geometry = TWindowGeometry::Of(*this);
    const QSize outer = geometry.OuterSize();
    // The outer size, caption included, is halved and taken from the screen's middle: a 300 × 200
    // window on a 1920 × 1080 screen at the origin, whose centre is (959, 539), goes to (809,
    // 439).
    geometry.SetOuterPosition(
        screen->geometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
    // Returns at once; the modality set in the constructor is what blocks the other windows.
    show();
    raise();
    activateWindow();
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    // The cast gives null for a sender that is not a QLabel, which matches neither link and so
    // goes to the base class.
    auto* link = qobject_cast<QLabel*>(watched);
    if (link != URLLabel && link != MailAddrLabel)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        Application().Guard([&] { labelMouseEnter(link); });
        break;
    case QEvent::Leave:
        Application().Guard([&] { labelMouseLeave(link); });
        break;
    case QEvent::MouseButtonRelease:
        // Only the left button follows the link; a release of another button changes nothing here.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Application().Guard([&] { link == URLLabel ? URLLabelClick() : MailAddrLabelClick(); });
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
