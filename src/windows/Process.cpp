#include "Process.h"

#include "platform/widgets/CaptionFrame.h"
#include "platform/widgets/FormLook.h"
#include "platform/widgets/WindowGeometry.h"

#include <QCloseEvent>
#include <QLabel>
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
    Label1 = new QLabel(QStringLiteral("追加中"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 8, 72, 24);
    Label1->setFont(JapaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 24));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(BlinkMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &TProcessingForm::Timer1Timer);
    Timer1->start();
}

void TProcessingForm::Timer1Timer()
{
    Label1->setVisible(!Label1->isVisibleTo(this));
}

void TProcessingForm::closeEvent(QCloseEvent* event)
{
    // The window has no close box; the program alone closes it, by hiding it.
    event->ignore();
}
