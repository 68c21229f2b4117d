#include "Processing.h"

#include "platform/text/PumpPasses.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CaptionFrame.h"
#include "platform/widgets/WindowGeometry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

TGetHashValProcessingForm::TGetHashValProcessingForm(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("GetHashValProcessingForm"));
    setWindowTitle(tr("処理中"));
    // No title-bar buttons: the user cannot close the window.
    QWidget* client = TCaptionFrame::Install(*this, ClientSize);
    calcProgressBar = new QProgressBar(client);
    calcProgressBar->setObjectName(QStringLiteral("calcProgressBar"));
    calcProgressBar->setAccessibleName(tr("進行状況"));
    calcProgressBar->setGeometry(2, 6, 200, 19);
    calcProgressBar->setRange(0, 100);
    calcProgressBar->setTextVisible(false);
    calcProgressBar->hide();
    ProcessingLabel = new QLabel(QStringLiteral("0"), client);
    ProcessingLabel->setObjectName(QStringLiteral("ProcessingLabel"));
    // Its text, the count, is what a screen reader says; the description says what it counts.
    ProcessingLabel->setAccessibleDescription(tr("処理した件数"));
    // A run sets the counter once per row: as plain text it is not searched for markup.
    ProcessingLabel->setTextFormat(Qt::PlainText);
    CancelButton = new QPushButton(tr("中止"), client);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(128, 32, 75, 25);
    ByteProgressLabel = new QLabel(client);
    ByteProgressLabel->setObjectName(QStringLiteral("ByteProgressLabel"));
    ByteProgressLabel->setAccessibleDescription(tr("読んだバイト数"));
    ByteProgressLabel->setTextFormat(Qt::PlainText);
    ByteProgressLabel->hide();
    PlaceCounter();
    connect(
        CancelButton, &QPushButton::clicked, this, &TGetHashValProcessingForm::CancelButtonClick);

    connect(&PumpPasses(), &TPumpPasses::aboutToProcessMessages, this,
        [this] { calcProgressBar->setUpdatesEnabled(true); });
}

void TGetHashValProcessingForm::CancelButtonClick()
{
    CancelButton->setEnabled(false);
}

bool TGetHashValProcessingForm::GoOn() const
{
    return CancelButton->isEnabled();
}

void TGetHashValProcessingForm::CentreOn(QWidget& window)
{
    const QRect outer = TWindowGeometry::Of(window).OuterGeometry();
    TWindowGeometry& own = TWindowGeometry::Of(*this);
    const QSize ownSize = own.OuterSize();
    own.SetOuterPosition({outer.left() + outer.width() / 2 - ownSize.width() / 2,
        outer.top() + outer.height() / 2 - ownSize.height() / 2});
}

void TGetHashValProcessingForm::ShowCounter(qsizetype current, qsizetype total)
{
    const QString text = QString::number(current) + QLatin1Char('/') + QString::number(total);
    // Measuring the text lays it out, which costs more than a row of a long run; digits are as
    // wide as each other, so only a text of another length can move the counter.
    const bool lengthChanged = text.size() != ProcessingLabel->text().size();
    ProcessingLabel->setText(text);
    if (lengthChanged)
        PlaceCounter();
}

void TGetHashValProcessingForm::PlaceCounter()
{
    // The counter starts at its designed left edge; a text too long to end before the button
    // ("1000000/1000000") starts further left, so that it is shown whole.
    const int right = CancelButton->x() - CounterGap;
    const int textWidth = ProcessingLabel->sizeHint().width();
    const int left = std::max(0, std::min(CounterLeft, right - textWidth));
    ProcessingLabel->setGeometry(left, 32, right - left, 25);
}

void TGetHashValProcessingForm::ShowProgress(qsizetype done, qsizetype total)
{
    const int percent = ProgressPercent(done, total);
    if (percent == calcProgressBar->value())
        return;
    // A bar paints itself at once whenever its value moves by a pixel, which in a run of small
    // files costs more than all the rows in between. Its updates stay off until the message pump
    // runs next, so it is painted there, with the counter.
    calcProgressBar->setUpdatesEnabled(false);
    calcProgressBar->setValue(percent);
}

void TGetHashValProcessingForm::ShowByteProgress(const TByteProgress& progress)
{
    const QString text = ByteProgressText(progress);
    ByteProgressLabel->setText(text);
    const int needed = ByteProgressLabel->sizeHint().width() + 4;
    const bool shown = !ByteProgressLabel->isHidden();
    const QSize client
        = shown ? ByteProgressLabel->parentWidget()->size() : ClientSize + QSize(0, ByteLineHeight);
    if (!shown || needed > client.width()) {
        const QSize grown(std::max(client.width(), needed), client.height());
        // Wider by as much on either side, so that it stays over the middle of its window.
        TWindowGeometry& geometry = TWindowGeometry::Of(*this);
        const QPoint place = geometry.OuterGeometry().topLeft();
        const int wider = grown.width() - ByteProgressLabel->parentWidget()->width();
        TCaptionFrame::SetClientSize(*this, grown);
        geometry.SetOuterPosition({place.x() - wider / 2, place.y()});
        ByteProgressLabel->setGeometry(2, ClientSize.height(), grown.width() - 4, ByteLineHeight);
        ByteProgressLabel->show();
    }
}

void TGetHashValProcessingForm::HideByteProgress()
{
    if (ByteProgressLabel->isHidden())
        return;
    ByteProgressLabel->hide();
    ByteProgressLabel->clear();
    TCaptionFrame::SetClientSize(*this, ClientSize);
}

void TGetHashValProcessingForm::ShowAbove(QWidget& owner)
{
    // Transient for the owner's window: the window manager keeps it above that window, also
    // when the owner is clicked, and moves it along with it.
    winId();
    if (QWindow* ownerWindow = owner.window()->windowHandle())
        windowHandle()->setTransientParent(ownerWindow);
    show();
}

int TGetHashValProcessingForm::ProgressPercent(qsizetype done, qsizetype total)
{
    if (total <= 0)
        return 0;
    const qint64 scaled = qint64(done) * 100;
    qint64 percent = scaled / total;
    const qint64 twiceRemainder = (scaled % total) * 2;
    if (twiceRemainder > total || (twiceRemainder == total && percent % 2 != 0))
        ++percent;
    return int(percent);
}

void TGetHashValProcessingForm::keyPressEvent(QKeyEvent* event)
{
    // Escape presses 中止 wherever the focus is: none of the window's controls takes the key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TGetHashValProcessingForm::closeEvent(QCloseEvent* event)
{
    // No close box: only the running loop closes the window, by hiding it.
    event->ignore();
}

TProgressRowLoop::TProgressRowLoop(TGetHashValProcessingForm& progress, QWidget& window,
    TListView& list, TListModel& model, QWidget& centre)
    : progress_(progress)
    , list_(list)
{
    progress_.ShowAbove(window);
    windowDisabled_.emplace(window);
    progress_.CentreOn(centre);
    progress_.calcProgressBar->setValue(0);
    progress_.calcProgressBar->show();
    list_.setEnabled(false);
    frozen_.emplace(list);
    announced_.emplace(model);
}

qsizetype TProgressRowLoop::Run(qsizetype total, const TRowWork& work, const TRowHook& rowHook)
{
    qsizetype done = 0;
    while (done < total && progress_.GoOn()) {
        progress_.ShowCounter(done + 1, total);
        if (!work(done))
            break;
        ++done;
        progress_.ShowProgress(done, total);
        if (rowHook)
            rowHook(done);
        Application().ProcessMessages();
    }
    return done;
}

TProgressRowLoop::~TProgressRowLoop()
{
    // The last changes announced and the list painting again before the windows come back.
    announced_.reset();
    frozen_.reset();
    progress_.calcProgressBar->hide();
    progress_.calcProgressBar->setUpdatesEnabled(true);
    list_.setEnabled(true);
    progress_.hide();
    progress_.HideByteProgress();
    progress_.CancelButton->setEnabled(true);
    // Last: windowDisabled_ enables the window and gives it the focus.
    windowDisabled_.reset();
}
