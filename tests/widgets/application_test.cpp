// The application object: the guard with its error display, and the throttled message pump.
#include "platform/base/Exception.h"
#include "platform/text/ShownText.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/QtDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(ErrorDisplayText, FullStopFollowsOnlyALastCharacterAfterTheFullStop)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Range check error", "Range check error."},
        {"Done.", "Done."},
        {"Why?", "Why?."}, // '?' sorts after '.'
        {"a,", "a,"}, // ',' sorts before '.'
        {"(1)", "(1)"},
        {"ファイル x は開けません", "ファイル x は開けません."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorDisplayText(QString::fromUtf8(message)), QString::fromUtf8(shown))
            << message;
}

TEST(ApplicationGuard, ShowsAnEscapingErrorInAStopBoxTitledWithTheApplication)
{
    TScopedScriptedDialogs dialogs;
    EXPECT_TRUE(Application().Guard([] {}));
    EXPECT_FALSE(Application().Guard([] { throw ERangeError(); }));
    EXPECT_FALSE(Application().Guard([] { throw std::runtime_error("bad"); }));
    ASSERT_EQ(dialogs->boxes.size(), 2u);
    EXPECT_EQ(dialogs->boxes[0].title, "Orvex");
    EXPECT_EQ(dialogs->boxes[0].text, "Range check error.");
    EXPECT_EQ(dialogs->boxes[0].icon, TMessageIcon::Stop);
    EXPECT_EQ(dialogs->boxes[1].text, "bad.");
}

TEST(MessagePump, RunsPendingMessagesButNotAgainWithinTheInterval)
{
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    Application().ResetMessagePump();
    Application().ProcessMessages();
    EXPECT_EQ(ran, 1);
    QTimer::singleShot(0, [&] { ++ran; });
    Application().ProcessMessages();
    EXPECT_EQ(ran, 1);
    QCoreApplication::processEvents();
}

TEST(ApplicationTitle, LeavesQtsDisplayNameUnsetSoNoWindowTitleGetsItAppended)
{
    // Qt appends the display name to window titles only once it has been set; unset, it follows
    // the application name.
    Application().SetTitle(QStringLiteral("Orvex"));
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("title-probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "title-probe");
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(Application().Title(), "Orvex");
}

// The boxes on screen show a message within the limit, however long the name it carries.
TEST(QtDialogs, AMessageBoxShowsItsTextWithinTheLimit)
{
    QString shown;
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    close.start(10);
    TQtDialogs().ShowMessage("File Can't open : " + QString(1'000'000, QChar('n')));
    EXPECT_EQ(shown.size(), ShownTextLimit);
    EXPECT_TRUE(shown.startsWith("File Can't open : nnn"));
}
