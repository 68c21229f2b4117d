// The progress window, the adding window and the About window: their captions on a frame of the
// program's own without title-bar buttons, their client areas; places and the progress counter.
#include "platform/widgets/CaptionFrame.h"
#include "windows/Process.h"
#include "windows/Processing.h"
#include "windows/about.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct TFramedWindowCase
{
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    QString caption;
    QSize client;
};

class FramedWindowTest : public testing::TestWithParam<TFramedWindowCase>
{
};

} // namespace

TEST_P(FramedWindowTest, ShowsItsCaptionWithoutTheWindowManagersButtons)
{
    const std::unique_ptr<QWidget> window = GetParam().make();
    // Undecorated by the window manager, which would add its buttons to any title bar.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->windowTitle(), GetParam().caption);
    const auto* frame = window->findChild<TCaptionFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->CaptionText(), GetParam().caption);
    const auto* client = window->findChild<QWidget*>(QStringLiteral("ClientArea"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), GetParam().client);
    // The client lies below the caption, inside the border, and the window is no larger.
    EXPECT_EQ(client->y(), frame->CaptionHeight() + TCaptionFrame::BorderWidth);
    EXPECT_EQ(window->size(),
        GetParam().client
            + QSize(2 * TCaptionFrame::BorderWidth,
                2 * TCaptionFrame::BorderWidth + frame->CaptionHeight()));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // Closing it does nothing: only the program hides it.
    window->show();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, FramedWindowTest,
    testing::Values(
        TFramedWindowCase {"Progress", [] { return std::make_unique<TGetHashValProcessingForm>(); },
            QStringLiteral("処理中"), QSize(204, 61)},
        TFramedWindowCase {"Adding", [] { return std::make_unique<TProcessingForm>(); },
            QStringLiteral("Orvex"), QSize(104, 39)},
        TFramedWindowCase {"About", [] { return std::make_unique<TAboutForm>(); },
            QStringLiteral("Orvex - About"), TAboutForm::ClientSize}),
    [](const testing::TestParamInfo<TFramedWindowCase>& info) { return info.param.name; });

TEST(AddingWindow, ShowsAtItsDesignedPlace)
{
    TProcessingForm form;
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(395, 131));
}

TEST(AddingWindow, OffersCancelUnderTheLabelOnlyWhileAListingIsShown)
{
    TProcessingForm form;
    const auto* client = form.findChild<QWidget*>(QStringLiteral("ClientArea"));
    {
        const TProcessingForm::TListingShown shown(form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.OffersCancel());
        EXPECT_EQ(client->size(), TProcessingForm::ListingClientSize);
        EXPECT_TRUE(form.CancelButton->isVisibleTo(&form));
        EXPECT_EQ(form.CancelButton->text(), "中止");
        EXPECT_GT(form.CancelButton->y(), form.Label1->geometry().bottom());
        EXPECT_LE(form.CancelButton->geometry().bottom(), client->height());
        EXPECT_EQ(form.focusWidget(), form.CancelButton);
        EXPECT_TRUE(form.GoOn());
        form.CancelButton->click();
        EXPECT_FALSE(form.GoOn());
    }
    // Adding pasted values shows the window as designed, with nothing to press.
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.OffersCancel());
    EXPECT_FALSE(form.CancelButton->isVisibleTo(&form));
    EXPECT_EQ(client->size(), TProcessingForm::ClientSize);
    EXPECT_TRUE(form.GoOn());
}

TEST(ProgressCounter, ShowsEvenSevenDigitCountsWholeBeforeTheButton)
{
    TGetHashValProcessingForm form;
    form.show();
    const std::pair<qsizetype, qsizetype> counts[] = {{3, 10}, {999, 1000}, {1000000, 1000000}};
    for (const auto& [current, total] : counts) {
        SCOPED_TRACE(total);
        form.ShowCounter(current, total);
        const QLabel& label = *form.ProcessingLabel;
        EXPECT_EQ(label.text(), QString::number(current) + "/" + QString::number(total));
        EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(label.text()));
        EXPECT_LT(label.geometry().right(), form.CancelButton->x());
        EXPECT_GE(label.x(), 0);
    }
    // A short count keeps the designed left edge.
    form.ShowCounter(3, 10);
    EXPECT_EQ(form.ProcessingLabel->x(), TGetHashValProcessingForm::CounterLeft);
}
