#include "AddHashValue.h"

#include "lists/CheckSummary.h"
#include "lists/PastedText.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormLook.h"
#include "platform/widgets/GuardedConnect.h"
#include "platform/widgets/WindowGeometry.h"
#include "platform/widgets/WindowGuards.h"
#include "windows/HashList.h"
#include "windows/Process.h"
#include "windows/mainGui.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The designed width of the button strip; the add and close buttons keep their distances from
// its right edge.
constexpr int DesignedStripWidth = 498;
constexpr int AddButtonLeft = 324;
constexpr int CloseButtonLeft = 412;

// The strip owns the button. No layout manages it, so it stays at its place unless resizeEvent
// moves it.
QPushButton* StripButton(QWidget* strip, const char* name, const QString& caption, QRect place,
    QStyle::StandardPixmap picture)
{
    auto* button = new QPushButton(caption, strip);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setIcon(strip->style()->standardIcon(picture));
    return button;
}

} // namespace

TAddHashValueForm::TAddHashValueForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("AddHashValueForm"));
    setWindowTitle(tr("Orvex - 貼り付けて追加してください"));
    setFont(WindowFont());
    AddHashValueMemo = new QPlainTextEdit(this);
    AddHashValueMemo->setObjectName(QStringLiteral("AddHashValueMemo"));
    AddHashValueMemo->setAccessibleName(tr("値を含むテキスト"));
    AddHashValueMemo->setFont(ListFont());
    AddHashValueMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    AddHashValueMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CreateButtonStrip();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(AddHashValueMemo, 1);
    layout->addWidget(Panel1);
    connect(AddHashValueMemo, &QPlainTextEdit::textChanged, this,
        [this] { Application().Guard([this] { AddHashValueMemoChange(); }); });
    TWindowGeometry& geometry = TWindowGeometry::Of(*this);
    geometry.SetOuterGeometry(DesignedGeometry);
    geometry.SetOuterMinimumSize(MinimumOuterSize);
}

void TAddHashValueForm::CreateButtonStrip()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(37);
    ClearBitBtn = StripButton(
        Panel1, "ClearBitBtn", tr("削除(&D)"), {8, 8, 75, 25}, QStyle::SP_DialogResetButton);
    AddBitBtn = StripButton(Panel1, "AddBitBtn", tr("追加(&A)"), {AddButtonLeft, 6, 75, 25},
        QStyle::SP_DialogApplyButton);
    CloseBitBtn = StripButton(Panel1, "CloseBitBtn", tr("閉じる(&C)"), {CloseButtonLeft, 6, 75, 25},
        QStyle::SP_DialogCloseButton);
    AddBitBtn->setEnabled(false);
    const std::pair<QPushButton*, void (TAddHashValueForm::*)()> handlers[]
        = {{ClearBitBtn, &TAddHashValueForm::ClearBitBtnClick},
            {AddBitBtn, &TAddHashValueForm::AddBitBtnClick},
            {CloseBitBtn, &TAddHashValueForm::CloseBitBtnClick}};
    for (const auto& [button, handler] : handlers)
        ConnectGuarded(button, this, handler);
    // Escape closes the window as 閉じる does, wherever the focus is.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    addAction(escape);
    ConnectGuarded(escape, this, &TAddHashValueForm::CloseBitBtnClick);
}

void TAddHashValueForm::ShowModal()
{
    ShowModalToApplication(*this);
}

// Reached from showEvent at every showing, so text can be typed or pasted at once.
void TAddHashValueForm::FormShow()
{
    AddHashValueMemo->setFocus();
}

void TAddHashValueForm::AddHashValueMemoChange()
{
    // A text has at least one line exactly when it is not empty.
    AddBitBtn->setEnabled(!AddHashValueMemo->document()->isEmpty());
}

void TAddHashValueForm::ClearBitBtnClick()
{
    // The button is then updated directly, without relying on the change signal; a second update
    // changes nothing.
    AddHashValueMemo->clear();
    AddHashValueMemoChange();
}

void TAddHashValueForm::CloseBitBtnClick()
{
    ClearBitBtnClick();
    hide();
}

void TAddHashValueForm::AddBitBtnClick()
{
    Q_ASSERT(mainForm_ != nullptr && hashListForm_ != nullptr && addingForm_ != nullptr);
    const QString text = AddHashValueMemo->toPlainText();
    const TNameEncoding encoding = PastedTextEncoding(text);
    digestListArray entries
        = mainForm_->ParseDigestLines(PastedTextLines(text, encoding), {}, encoding);
    THashListModel& list = *hashListForm_->hashList;
    const QString notes = ListNotesText({}, entries.ForeignLines());
    qsizetype before = 0;
    {
        const TShownWindow adding(*addingForm_);
        const TDisabledWindow disabled(*this);
        const TRepaintSuspension frozen(*AddHashValueMemo);
        before = list.RowCount();
        const THashListModel::TUpdateBatch batch(list);
        list.AppendEntries(
            std::move(entries),
            [this] {
                if (AddedRowHook)
                    AddedRowHook();
                Application().ProcessMessages();
            },
            {}, encoding);
    }
    const qsizetype added = list.RowCount() - before;
    hashListForm_->ShowLoadSummary(added, tr("貼り付け"), notes);
    Application().Dialogs().ShowInformation(tr("情報"),
        added > 0 ? QString::number(added) + tr(" 個追加されました。")
                  : tr("それらしい文字列は見あたりませんでした。"));
}

void TAddHashValueForm::showEvent(QShowEvent* event)
{
    // The base class handles the event first; the guard then keeps a failure in FormShow from
    // passing into Qt's event loop.
    QWidget::showEvent(event);
    Application().Guard([this] { FormShow(); });
}

void TAddHashValueForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The add button's left edge stays 498 - 324 = 174 pixels from the strip's right edge, the
    // close button's 498 - 412 = 86.
    KeepAtRightEdge(*AddBitBtn, DesignedStripWidth - AddButtonLeft);
    KeepAtRightEdge(*CloseBitBtn, DesignedStripWidth - CloseButtonLeft);
}
