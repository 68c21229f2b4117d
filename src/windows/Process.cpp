#include "Process.h"

#include "platform/widgets/CaptionFrame.h"
#include "platform/widgets/FormLook.h"
#include "platform/widgets/GuardedConnect.h"
#include "platform/widgets/WindowGeometry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TProcessingForm::TProcessingForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("ProcessingForm"));
    setWindowTitle(QStringLiteral("Orvex"));
    // No title-bar buttons: the program alone closes the window.
    QWidget* client = TCaptionFrame::Install(*this, ClientSize);
    TWindowGeometry::Of(*this).SetOuterPosition(DesignedPosition);
    Label1 = new QLabel(tr("追加中"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 8, 72, 24);
    Label1->setFont(JapaneseFont(WindowFontFamily(), 24));
    CancelButton = new QPushButton(tr("中止"), client);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(14, 40, 75, 25);
    CancelButton->hide();
    ConnectGuarded(CancelButton, this, &TProcessingForm::CancelButtonClick);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(BlinkMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &TProcessingForm::Timer1Timer);
    Timer1->start();
}

void TProcessingForm::Timer1Timer()
{
    Label1->setVisible(!Label1->isVisibleTo(this));
}

void TProcessingForm::CancelButtonClick()
{
    CancelButton->setEnabled(false);
}

bool TProcessingForm::GoOn() const
{
    return !offersCancel_ || CancelButton->isEnabled();
}

void TProcessingForm::OfferCancel(bool offered)
{
    offersCancel_ = offered;
    CancelButton->setEnabled(true);
    CancelButton->setVisible(offered);
    TCaptionFrame::SetClientSize(*this, offered ? ListingClientSize : ClientSize);
}

TProcessingForm::TListingShown::TListingShown(TProcessingForm& form)
    : form_(form)
{
    form_.OfferCancel(true);
    form_.show();
    // Escape and Space reach 中止 when the window manager gives the new window the focus, as
    // openbox does. Asking for the activation here, with listings that end before the window is
    // mapped, left the toolkit believing no window active once the main window had the focus back.
    form_.CancelButton->setFocus();
}

TProcessingForm::TListingShown::~TListingShown()
{
    form_.hide();
    form_.OfferCancel(false);
}

void TProcessingForm::closeEvent(QCloseEvent* event)
{
    // The window has no close box; the program alone closes it, by hiding it.
    event->ignore();
}

void TProcessingForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && offersCancel_) {
        CancelButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
