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
    // The rule compares character codes: a full stop is added when the last character is greater
    // than '.' (0x2E). '?' is 0x3F and gets one; ',' (0x2C) and ')' (0x29) do not, nor does '.'
    // itself.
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
    // Records the boxes instead of showing them, so no modal box waits for a user.
    TScopedScriptedDialogs dialogs;
    EXPECT_TRUE(Application().Guard([] {}));
    EXPECT_FALSE(Application().Guard([] { throw ERangeError(); }));
    EXPECT_FALSE(Application().Guard([] { throw std::runtime_error("bad"); }));
    // The run without an error adds no box. Asserted, since the indexing below needs both entries.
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
    // Clears the interval left by earlier pumping; otherwise the first call could be skipped.
    Application().ResetMessagePump();
    Application().ProcessMessages();
    EXPECT_EQ(ran, 1);
    QTimer::singleShot(0, [&] { ++ran; });
    // Comes right after the first call and so within the interval: the second timer stays pending
    // and the count remains 1.
    Application().ProcessMessages();
    EXPECT_EQ(ran, 1);
    // Runs the pending timer while "ran" still exists, because its lambda holds a reference to it.
    QCoreApplication::processEvents();
}

TEST(ApplicationTitle, LeavesQtsDisplayNameUnsetSoNoWindowTitleGetsItAppended)
{
    // Qt appends the display name to window titles only once it has been set; unset, it follows
    // the application name.
    Application().SetTitle(QStringLiteral("Orvex"));
    const QString name = QCoreApplication::applicationName();
    // If SetTitle had set the display name, it would not follow this change.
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
    // ShowMessage blocks until its box is closed, so a timer running inside the box's event loop
    // reads the text and accepts it. The timer repeats, so a tick before the box is active does no
    // harm.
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

// Once the boxes are ended (the program ends on a signal), the box open closes as Escape would
// close it, and no box shown afterwards waits for an answer.
TEST(QtDialogs, EndedBoxesCloseAndLaterOnesDoNotWait)
{
    QTimer::singleShot(0, [] { Application().EndBoxes(); });
    // Should the box stay open, it is closed later and the test fails rather than hangs.
    bool leftOpen = false;
    QObject during;
    QTimer::singleShot(15000, &during, [&leftOpen] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            leftOpen = true;
            box->close();
        }
    });
    TQtDialogs dialogs;
    EXPECT_FALSE(dialogs.ConfirmWarning("Orvex", "first"));
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(Application().BoxShown());

    bool shownLater = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shownLater = true;
            box->close();
        }
    });
    watch.start(10);
    dialogs.ShowError("Orvex", "later");
    EXPECT_FALSE(dialogs.ConfirmOverwrite("Orvex", "list.md5"));
    TFileDialog open;
    EXPECT_FALSE(dialogs.RunFileDialog(open));
    QColor color(Qt::red);
    EXPECT_FALSE(dialogs.ChooseColor(color));
    EXPECT_EQ(color, QColor(Qt::red));
    EXPECT_FALSE(shownLater);
    Application().ResumeBoxes();
}
