// The About window: texts, link styles, the links handed to the desktop, centred modal showing.
#include "OrvexVersion.h"
#include "settings_fixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrlQuery>

namespace {

// Takes the links the desktop is asked to open.
class TOpenedLinks : public QObject
{
    Q_OBJECT

public:
    // Both schemes are bound to the slot by its name as a string, so from here until destruction
    // QDesktopServices::openUrl calls Open instead of starting a browser or mail program.
    TOpenedLinks()
    {
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    // Handlers are registered for the whole process. They are taken back here so that a link
    // opened after this object is gone does not look for it.
    ~TOpenedLinks() override
    {
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    // Kept in the order of the clicks, which the test relies on when it reads the entries by
    // index.
    QList<QUrl> opened;

public slots:
    // Found by name at run time: renaming it means changing the string given to setUrlHandler, and
    // it has to stay a slot for the meta-object to know it.
    void Open(const QUrl& link) { opened << link; }
};

} // namespace

class AboutFormTest : public SettingsTest
{
protected:
    // Start() runs before each test body, because About() dereferences the form without a check.
    AboutFormTest() { Start(); }
    TAboutForm& About() const { return *forms->AboutForm; }
};

TEST_F(AboutFormTest, LayoutAndTexts)
{
    EXPECT_EQ(About().windowTitle(), "Orvex - About");
    // The fixed size is that of the widget holding the panel, which need not be the whole window.
    EXPECT_EQ(About().Panel1->parentWidget()->size(), TAboutForm::ClientSize);
    EXPECT_EQ(About().Label1->text(), "Orvex");
    EXPECT_EQ(About().VerLabel->text(), QStringLiteral("Version [" ORVEX_VERSION "]"));
    // The name in its large font and the version beside it, both whole on the panel.
    EXPECT_FALSE(About().Label1->geometry().intersects(About().VerLabel->geometry()));
    EXPECT_EQ(About().VerLabel->y(), 24);
    // The whole rectangle must lie inside the panel, so a label cut off by a single pixel fails.
    // The object name in the message tells which of the two it was.
    for (const QLabel* label : {About().Label1, About().VerLabel})
        EXPECT_TRUE(About().Panel1->rect().contains(label->geometry()))
            << label->objectName().toStdString();
    EXPECT_TRUE(About().Memo1->isReadOnly());
    // The last two literals have no comma between them and join into one line. The memo thus has
    // six lines, the fourth of them empty.
    EXPECT_EQ(About().Memo1->toPlainText().split('\n'),
        QStringList({"このソフトは、フリーなソフトウェアです。", "誰で自由に利用できます。",
            "細かいことは、readme.txt を読んでください。", "", "バグ報告は作者のサイトまで。",
            "ダイジェスト: MD5, SHA-1, SHA-256, SHA-384, SHA-512, SHA-224, SHA3-224, SHA3-256, "
            "SHA3-384, SHA3-512, BLAKE2b, BLAKE3, CRC32, XXH3, XXH128"}));
    EXPECT_EQ(About().URLLabel->text(), "https://orvex.example.org/");
    EXPECT_EQ(About().MailAddrLabel->text(), "orvex@example.org");
    EXPECT_EQ(About().CloseBitBtn->text(), "OK");
    EXPECT_TRUE(About().CloseBitBtn->isDefault());
}

TEST_F(AboutFormTest, PointingAtALinkHighlightsItAndOnlyIt)
{
    // The palette Qt gives to this class of widget, not the label's own, so a colour set on the
    // label by pointing cannot slip into the expected values.
    const QPalette system = QApplication::palette(About().URLLabel);
    // The event is sent straight to the label, which keeps the test independent of where the real
    // mouse pointer is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(About().MailAddrLabel, &enter);
    for (QLabel* link : {About().MailAddrLabel, About().URLLabel}) {
        // True for the mail label and false for the web label, so one loop body checks both the
        // highlighted and the untouched look.
        const bool pointed = link == About().MailAddrLabel;
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_EQ(link->font().bold(), pointed);
        EXPECT_EQ(link->font().underline(), pointed);
        EXPECT_EQ(link->palette().color(QPalette::WindowText),
            system.color(pointed ? QPalette::Highlight : QPalette::Text));
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(About().MailAddrLabel, &leave);
    EXPECT_FALSE(About().MailAddrLabel->font().bold());
    EXPECT_FALSE(About().MailAddrLabel->font().underline());
    EXPECT_EQ(
        About().MailAddrLabel->palette().color(QPalette::WindowText), system.color(QPalette::Text));
}

TEST_F(AboutFormTest, ClickingTheLinksHandsTheWebPageAndTheMailLinkToTheDesktop)
{
    // Has to exist before the clicks, or they would reach the real desktop.
    TOpenedLinks links;
    Main().A2Click();
    QTest::mouseClick(About().URLLabel, Qt::LeftButton);
    QTest::mouseClick(About().MailAddrLabel, Qt::LeftButton);
    // Stops the test here if a link is missing or doubled, since the entries are read by index
    // below.
    ASSERT_EQ(links.opened.size(), 2);
    EXPECT_EQ(links.opened[0], QUrl("https://orvex.example.org/"));
    const QUrl mail = links.opened[1];
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "orvex@example.org");
    const QUrlQuery query(mail);
    // The subject travels percent-encoded; FullyDecoded turns it back into the Japanese text for
    // the comparison.
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Orvexの件");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
        QStringLiteral("Version [" ORVEX_VERSION "]での報告です。"));
    // A proper URL: nothing outside ASCII, no blank left as it is.
    const QByteArray encoded = mail.toEncoded();
    EXPECT_FALSE(encoded.contains(' '));
    EXPECT_EQ(QString::fromLatin1(encoded).toLatin1(), encoded);
    // Following a link leaves the window open.
    EXPECT_TRUE(About().isVisible());
}

TEST_F(AboutFormTest, TheHelpCommandShowsItModalAndCentredEveryTime)
{
    // The first round leaves the window moved to the corner and closed, so the second passes only
    // if showing it centres it again.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        Main().A2Click();
        EXPECT_TRUE(About().isVisible());
        EXPECT_EQ(About().windowModality(), Qt::ApplicationModal);
        const QRect screen = About().screen()->geometry();
        // Centres are whole pixels, so odd and even sizes may differ by rounding. A centre one
        // pixel off in both directions gives a length of 2 and still passes.
        EXPECT_LE((About().frameGeometry().center() - screen.center()).manhattanLength(), 2);
        About().move(0, 0);
        QTest::mouseClick(About().CloseBitBtn, Qt::LeftButton);
        EXPECT_FALSE(About().isVisible());
    }
}

TEST_F(AboutFormTest, EscapeDoesNotCloseIt)
{
    Main().A2Click();
    // A QDialog is rejected by Escape unless told otherwise; here the key must have no such
    // effect.
    QTest::keyClick(&About(), Qt::Key_Escape);
    EXPECT_TRUE(About().isVisible());
}

#include "about_form_test.moc"
