// Outer window geometry: sizes and limits given for the frame, fitted again when the window
// manager's frame becomes known or changes.
#include "platform/widgets/WindowGeometry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

TEST(InnerGeometry, TakesTheFrameOffEachSideAndNeverGoesBelowZero)
{
    const QMargins frame(1, 20, 1, 5);
    EXPECT_EQ(InnerGeometry({130, 65, 781, 361}, frame), QRect(131, 85, 779, 336));
    EXPECT_EQ(InnerSize({400, 200}, frame), QSize(398, 175));
    EXPECT_EQ(InnerSize({1, 10}, frame), QSize(0, 0));
    EXPECT_EQ(InnerGeometry({0, 0, 50, 40}, {}), QRect(0, 0, 50, 40));
}

TEST(FitToArea, SizeWithinTheAreaAndItsMinimumAndWhollyInside)
{
    const QRect area(0, 24, 1280, 776); // below a panel of 24 pixels
    const QSize minimum(400, 200);
    struct Case
    {
        QRect outer;
        QRect fitted;
    };
    const Case cases[] = {
        {{150, 50, 800, 350}, {150, 50, 800, 350}}, // inside: unchanged
        {{150, 50, 2147483497, 350}, {0, 50, 1280, 350}}, // wider than the screen
        {{-50000, 50, 800, 350}, {0, 50, 800, 350}}, // far to the left
        {{300, 90000, 600, 400}, {300, 400, 600, 400}}, // far below
        {{300, 0, 600, 400}, {300, 24, 600, 400}}, // under the panel
        {{1000, 700, 600, 400}, {680, 400, 600, 400}}, // hanging over the bottom right corner
        {{100, 100, 10, -20}, {100, 100, 400, 200}}, // smaller than the minimum
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitToArea(c.outer, area, minimum), c.fitted) << c.outer.x() << "," << c.outer.y();
    // A minimum larger than the area wins, at the area's top left.
    EXPECT_EQ(FitToArea({500, 500, 900, 900}, {0, 0, 640, 480}, {800, 600}), QRect(0, 0, 800, 600));
}

TEST(AvailableAreaFor, ARectangleOnNoScreenTakesThePrimaryScreensArea)
{
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(AvailableAreaFor({-90000, -90000, 100, 100}), primary);
    EXPECT_EQ(AvailableAreaFor(primary.adjusted(10, 10, -10, -10)), primary);
}

// A window whose frame the test sets as a window manager would report it.
class WindowGeometryTest : public ::testing::Test
{
protected:
    WindowGeometryTest()
        : geometry(TWindowGeometry::Of(window))
    {
        geometry.SetFrameSource([this](const QWidget&) { return frame; });
    }

    // The window manager decorates the window, or changes its decoration; the window hears of it
    // with the move that comes with it.
    void Decorate(const QMargins& margins)
    {
        frame = margins;
        QMoveEvent moved(window.pos(), window.pos());
        QApplication::sendEvent(&window, &moved);
    }

    QMargins frame;
    QWidget window;
    TWindowGeometry& geometry;
};

TEST_F(WindowGeometryTest, OuterSizeAndMinimumHoldOnceTheFrameIsKnown)
{
    geometry.SetOuterGeometry({130, 65, 781, 361});
    geometry.SetOuterMinimumSize({400, 200});
    EXPECT_EQ(&TWindowGeometry::Of(window), &geometry);
    window.show();
    EXPECT_EQ(window.size(), QSize(781, 361)); // no frame known yet

    Decorate({1, 20, 1, 5});
    EXPECT_EQ(window.size(), QSize(779, 336));
    EXPECT_EQ(window.minimumSize(), QSize(398, 175));
    EXPECT_EQ(geometry.OuterSize(), QSize(781, 361));
    // Shown before its frame was known, the window is placed under it now.
    EXPECT_EQ(geometry.OuterGeometry().topLeft(), QPoint(130, 65));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.geometry().topLeft(), QPoint(131, 85));

    // Dragged smaller than the limit, the frame stops at 400 × 200.
    window.resize(10, 10);
    EXPECT_EQ(geometry.OuterSize(), QSize(400, 200));
}

TEST_F(WindowGeometryTest, AUserResizeIsKeptWhenTheFrameChangesLater)
{
    window.show();
    Decorate({1, 20, 1, 5});
    geometry.SetOuterSize({500, 300});
    EXPECT_EQ(window.size(), QSize(498, 275));
    window.resize(600, 400);
    EXPECT_EQ(geometry.OuterSize(), QSize(602, 425));

    Decorate({4, 30, 4, 4});
    EXPECT_EQ(geometry.OuterSize(), QSize(602, 425));
    EXPECT_EQ(window.size(), QSize(594, 391));
}

TEST_F(WindowGeometryTest, AMaximisedWindowIsLeftToTheWindowManagerAndComesBackToItsSize)
{
    window.show();
    Decorate({1, 20, 1, 5});
    geometry.SetOuterSize({500, 300});
    window.showMaximized();
    QApplication::processEvents();
    const QSize maximised = window.size();
    ASSERT_NE(maximised, QSize(498, 275));
    Decorate({0, 20, 0, 0}); // a maximised window loses its side borders
    EXPECT_EQ(window.size(), maximised);

    window.showNormal();
    Decorate({1, 20, 1, 5});
    QApplication::processEvents();
    EXPECT_EQ(geometry.OuterSize(), QSize(500, 300));
}

TEST_F(WindowGeometryTest, AWindowNotYetDecoratedTakesTheLastFrameSeen)
{
    window.show();
    Decorate({2, 24, 2, 3});
    QWidget later;
    TWindowGeometry& laterGeometry = TWindowGeometry::Of(later);
    laterGeometry.SetFrameSource([](const QWidget&) { return QMargins(); });
    laterGeometry.SetOuterSize({300, 200});
    EXPECT_EQ(later.size(), QSize(296, 173));

    // A window without decoration has no frame.
    QWidget bare(nullptr, Qt::FramelessWindowHint);
    TWindowGeometry& bareGeometry = TWindowGeometry::Of(bare);
    bareGeometry.SetFrameSource([](const QWidget&) { return QMargins(); });
    bareGeometry.SetOuterSize({300, 200});
    EXPECT_EQ(bare.size(), QSize(300, 200));
}

TEST(WindowGeometry, PlacesTheFrameOfARealWindow)
{
    // The offscreen platform gives windows a frame of its own.
    QWidget window;
    TWindowGeometry& geometry = TWindowGeometry::Of(window);
    geometry.SetOuterGeometry({130, 65, 381, 261});
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.frameGeometry(), QRect(130, 65, 381, 261));
    geometry.SetOuterPosition({40, 50});
    QApplication::processEvents();
    EXPECT_EQ(window.frameGeometry(), QRect(40, 50, 381, 261));
    EXPECT_EQ(geometry.OuterGeometry(), window.frameGeometry());
    // What is read back and set again stays as it was, so windows do not creep.
    geometry.SetOuterGeometry(geometry.OuterGeometry());
    QApplication::processEvents();
    EXPECT_EQ(window.frameGeometry(), QRect(40, 50, 381, 261));
}

TEST_F(WindowGeometryTest, AHiddenWindowKeepsTheOuterSizeItWasFittedFor)
{
    // Set while no frame is known for it, read back after another window showed a new frame:
    // the settings read the hidden windows' geometry at the close as it was restored.
    window.show();
    Decorate({2, 24, 2, 3});
    QWidget hidden;
    TWindowGeometry& hiddenGeometry = TWindowGeometry::Of(hidden);
    hiddenGeometry.SetFrameSource([](const QWidget&) { return QMargins(); });
    hiddenGeometry.SetOuterGeometry({300, 310, 400, 380});
    Decorate({1, 20, 1, 5});
    EXPECT_EQ(hiddenGeometry.OuterGeometry(), QRect(300, 310, 400, 380));
}

TEST(WindowGeometry, ReadsBackWhatWasSetBeforeTheWindowSystemHasIt)
{
    // Before the window exists, Qt holds the position as the frame's; once shown, the window
    // system reports a new position only later.
    QWidget window;
    TWindowGeometry& geometry = TWindowGeometry::Of(window);
    geometry.SetOuterGeometry({310, 210, 610, 410});
    EXPECT_EQ(geometry.OuterGeometry(), QRect(310, 210, 610, 410));
    window.show();
    QApplication::processEvents();
    geometry.SetOuterGeometry({1, 2, 300, 200});
    EXPECT_EQ(geometry.OuterGeometry(), QRect(1, 2, 300, 200));
    QApplication::processEvents();
    EXPECT_EQ(geometry.OuterGeometry(), QRect(1, 2, 300, 200));
    EXPECT_EQ(window.frameGeometry(), QRect(1, 2, 300, 200));
}

TEST(WindowGeometry, AWindowPlacedWhileHiddenAppearsThereAgain)
{
    // As the About window, centred before each showing.
    QWidget window;
    TWindowGeometry& geometry = TWindowGeometry::Of(window);
    window.show();
    QApplication::processEvents();
    window.move(0, 0);
    QApplication::processEvents();
    window.hide();
    geometry.SetOuterPosition({60, 70});
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(60, 70));
    EXPECT_EQ(geometry.OuterGeometry().topLeft(), QPoint(60, 70));
}

TEST_F(WindowGeometryTest, ARestoredGeometryIsFittedToTheScreenWithTheWindowsMinimum)
{
    const QRect area = AvailableAreaFor({});
    geometry.SetOuterMinimumSize({400, 200});
    geometry.SetRestoredGeometry({-50000, 90000, 2147483647 - 50000, 100});
    EXPECT_EQ(geometry.OuterGeometry(),
        QRect(area.left(), area.top() + area.height() - 200, area.width(), 200));
    geometry.SetRestoredGeometry({area.left() + 5, area.top() + 6, 401, 201});
    EXPECT_EQ(geometry.OuterGeometry(), QRect(area.left() + 5, area.top() + 6, 401, 201));
}
