/*
 * Builds the modeless settings dialog and carries its choices to the lists. A tree on the left
 * picks the page of a tab widget whose tab bar is hidden. The option controls hold their own
 * values, while font and colours are collected in a preview label and two colour fields until
 * OKButtonClick copies them to the lists. FormCreate has to run before the first show, so that the
 * preview starts with the main list's look. Showing the dialog takes a snapshot, Cancel and Escape
 * write it back, and closing drops it.
 */
#include "config.h"

#include "lists/FileListModel.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CaptionFrame.h"
#include "platform/widgets/FormLook.h"
#include "platform/widgets/GuardedConnect.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/WindowGeometry.h"
#include "windows/ListWindowSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Places a control; it is never made smaller than its text needs in this toolkit's style.
template<typename Control> Control* Placed(Control* control, const char* name, QRect place)
{
    control->setObjectName(QLatin1String(name));
    // The hint depends on what the control holds now, so text and items must be set before the
    // call. A box designed 113 wide whose text needs 150 becomes 150 wide at the same place, and
    // may then reach over a neighbour.
    const QSize hint = control->sizeHint();
    control->setGeometry(place.x(), place.y(), std::max(place.width(), hint.width()),
        std::max(place.height(), hint.height()));
    return control;
}

// A page of the page container, filled by a group box.
QGroupBox* AddPage(QTabWidget* pages, QWidget*& page, const char* pageName, const QString& caption,
    const char* boxName, const QString& boxCaption)
{
    page = new QWidget;
    page->setObjectName(QLatin1String(pageName));
    auto* box = new QGroupBox(boxCaption, page);
    box->setObjectName(QLatin1String(boxName));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // The caption is never visible, as the tab bar is hidden, but configTreeViewChange finds the
    // page by it. It must equal the text of the page's tree node.
    pages->addTab(page, caption);
    return box;
}

// A family name as the label shows it: the design fonts' stored names as people know them in the
// interface language ("MS Gothic" in English), every other name as it is. The stored name stays.
QString ShownFamilyName(const QString& family)
{
    static const char* const designFamilies[] = {QT_TRANSLATE_NOOP("FontNames", "ＭＳ ゴシック"),
        QT_TRANSLATE_NOOP("FontNames", "ＭＳ Ｐゴシック")};
    for (const char* name : designFamilies) {
        // The comparison uses the stored name and only the returned text is translated, so the
        // result is for display and must not be used to build a font.
        if (family == QString::fromUtf8(name))
            return QCoreApplication::translate("FontNames", name);
    }
    return family;
}

} // namespace

// Both references are kept, so the main list and the digest list parts must outlive the dialog.
// The list pointer in the parts is read only when OK is clicked, so it may be null until then.
TConfigForm::TConfigForm(
    TListView& mainList, const TListWindowParts& digestListParts, QWidget* parent)
    : QDialog(parent, Qt::Dialog)
    , mainList_(mainList)
    , digestListParts_(digestListParts)
{
    setObjectName(QStringLiteral("ConfigForm"));
    setWindowTitle(tr("Orvex - 設定"));
    setFont(DialogFont());
    setModal(false);
    // Only a close box in the title bar: the program's own caption.
    client_ = TCaptionFrame::Install(*this, ClientSize, TCaptionFrame::TBoxes::Close);
    TWindowGeometry::Of(*this).SetOuterPosition({631, 83});
    ConfigPanel = new QWidget(client_);
    ConfigPanel->setObjectName(QStringLiteral("ConfigPanel"));
    ConfigPanel->setGeometry(0, 0, 477, 257);
    CreateTree();
    CreatePages();
    CreateButtons();
    setTabOrder(configTreeView, ConfigPageControl);
    setTabOrder(ConfigPageControl, OKButton);
    setTabOrder(OKButton, CancelButton);
}

TConfigForm::~TConfigForm() = default;

void TConfigForm::CreateTree()
{
    configTreeView = new QTreeWidget(ConfigPanel);
    configTreeView->setObjectName(QStringLiteral("configTreeView"));
    configTreeView->setAccessibleName(tr("設定の項目"));
    configTreeView->setGeometry(0, 0, 89, 257);
    configTreeView->setHeaderHidden(true);
    // The one column is as wide as its texts: the tree scrolls sideways only when they are wider
    // than the tree, not for the header's default section width.
    configTreeView->header()->setStretchLastSection(false);
    configTreeView->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    configTreeView->setIndentation(19);
    configTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    configTreeView->setMouseTracking(true);
    configTreeView->setAttribute(Qt::WA_Hover);
    // Each item adds itself to the tree passed as its parent, which then owns it. The texts are
    // marked for translation here and translated by tr in the same class as the page captions, so
    // the two match in every language.
    for (const char* text : {QT_TR_NOOP("全般"), QT_TR_NOOP("フォーム"), QT_TR_NOOP("フォント")})
        new QTreeWidgetItem(configTreeView, {tr(text)});
    configTreeView->installEventFilter(this);
    // The signal also carries the previous node, which the lambda leaves out; the node it takes is
    // null when the tree has no current one.
    connect(configTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        Application().Guard([&] { configTreeViewChange(node); });
    });
}

void TConfigForm::CreatePages()
{
    ConfigPageControl = new QTabWidget(ConfigPanel);
    ConfigPageControl->setObjectName(QStringLiteral("ConfigPageControl"));
    ConfigPageControl->setGeometry(89, 0, 388, 257);
    ConfigPageControl->tabBar()->hide();
    // Not a stop of Tab itself: its focus would go to the hidden tab bar, which takes none, and
    // Tab would never leave the tree.
    ConfigPageControl->setFocusPolicy(Qt::NoFocus);
    ConfigPageControl->tabBar()->setFocusPolicy(Qt::NoFocus);
    CreateGeneralPage();
    CreateFormPage();
    CreateFontPage();
    // The pages were added as general 0, form 1 and font 2, so the container starts at 1 until a
    // tree node becomes current.
    ConfigPageControl->setCurrentWidget(FormSettingTabSheet);
}

void TConfigForm::CreateGeneralPage()
{
    GeneralPanel = AddPage(ConfigPageControl, GeneralTabSheet, "GeneralTabSheet", tr("全般"),
        "GeneralPanel", tr("全般"));
    UseLowerCaseForHashValue = Placed(new QCheckBox(tr("値は小文字で出力"), GeneralPanel),
        "UseLowerCaseForHashValue", {8, 16, 113, 17});
    UseLowerCaseForHashValue->setChecked(true);
    // A single & in a check box text would mark a shortcut key; the doubled one shows as "D&D".
    droppedAndSelectCheckBox
        = Placed(new QCheckBox(tr("D&&Dで追加されたファイルは勝手に選択する"), GeneralPanel),
            "droppedAndSelectCheckBox", {8, 40, 257, 17});
    Label1 = Placed(new QLabel(tr("デフォルト"), GeneralPanel), "Label1", {8, 92, 52, 12});
    defaultDigestComboBox = new QComboBox(GeneralPanel);
    defaultDigestComboBox->setEditable(false);
    defaultDigestComboBox->addItems(DigestTypeTexts());
    defaultDigestComboBox->setCurrentIndex(0);
    // Placed after the items were added, because the width the box asks for comes from them.
    Placed(defaultDigestComboBox, "defaultDigestComboBox", {64, 88, 65, 20});
}

void TConfigForm::CreateFormPage()
{
    formSettingGroupBox = AddPage(ConfigPageControl, FormSettingTabSheet, "FormSettingTabSheet",
        tr("フォーム"), "formSettingGroupBox", tr("フォーム周り"));
    restoreFormCheckBox
        = Placed(new QCheckBox(tr("フォームの位置とサイズを憶える"), formSettingGroupBox),
            "restoreFormCheckBox", {16, 24, 185, 17});
}

void TConfigForm::CreateFontPage()
{
    fontSettingGroupBox = AddPage(ConfigPageControl, TabSheet1, "TabSheet1", tr("フォント"),
        "fontSettingGroupBox", tr("フォント"));
    fontPreviewPanel = new QLabel(tr("この文字列はテスト用の文字列です"), fontSettingGroupBox);
    fontPreviewPanel->setObjectName(QStringLiteral("fontPreviewPanel"));
    fontPreviewPanel->setGeometry(16, 24, 353, 49);
    fontPreviewPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fontPreviewPanel->setLineWidth(2);
    fontPreviewPanel->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its Window colour, and a chosen background would stay
    // invisible in the preview.
    fontPreviewPanel->setAutoFillBackground(true);
    // Gives the label and both colour fields matching values until FormCreate replaces them with
    // the main list's.
    SetPreview(fontPreviewPanel->font(), clWindowText, clWindow);
    fontChangeButton = Placed(new QPushButton(tr("フォント変更(&F)"), fontSettingGroupBox),
        "fontChangeButton", {16, 88, 97, 25});
    // Still empty, so its designed size is 0 by 0; UpdateFontLabel sizes it to each new text.
    fontNameLabel = Placed(new QLabel(fontSettingGroupBox), "fontNameLabel", {120, 96, 0, 0});
    BGColorChangeButton = Placed(new QPushButton(tr("背景色変更(&B)"), fontSettingGroupBox),
        "BGColorChangeButton", {16, 120, 97, 25});
    ConnectGuarded(fontChangeButton, this, &TConfigForm::fontChangeButtonClick);
    ConnectGuarded(BGColorChangeButton, this, &TConfigForm::BGColorChangeButtonClick);
}

void TConfigForm::CreateButtons()
{
    OKButton = Placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                          QStringLiteral("&OK"), client_),
        "OKButton", {304, 264, 75, 25});
    OKButton->setDefault(true);
    CancelButton = Placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("&Cancel"), client_),
        "CancelButton", {392, 264, 75, 25});
    ConnectGuarded(OKButton, this, &TConfigForm::OKButtonClick);
    ConnectGuarded(CancelButton, this, &TConfigForm::CancelButtonClick);
}

bool TConfigForm::OutputLowerCase() const
{
    return UseLowerCaseForHashValue->isChecked();
}

bool TConfigForm::AutoSelectAtDnD() const
{
    return droppedAndSelectCheckBox->isChecked();
}

// Only reads the main list. It must run before the first FormShow, or the snapshot and a later OK
// would carry the constructor's default look instead of the list's.
void TConfigForm::FormCreate()
{
    const TListView& list = mainList_;
    SetPreview(list.font(), list.FontColor(), list.BackgroundColor());
    UpdateFontLabel(fontPreviewPanel->font());
}

void TConfigForm::UpdateFontLabel(const QFont& font)
{
    // Gives a text such as "MS Gothic 9pt". The label stands in no layout, so it is resized by
    // hand afterwards.
    fontNameLabel->setText(
        QStringLiteral("%1 %2pt").arg(ShownFamilyName(font.family())).arg(FontPointSize(font)));
    fontNameLabel->adjustSize();
}

void TConfigForm::SetPreview(const QFont& font, TColor fontColor, TColor background)
{
    // The values are kept beside the palette, which holds only resolved colours: a system colour
    // could not be recovered from it for the lists or the snapshot.
    previewFontColor_ = fontColor;
    previewBackground_ = background;
    fontPreviewPanel->setFont(font);
    // System colours are resolved against the application's palette, since the label's own already
    // contains the colours of the previous call.
    const QPalette system = QApplication::palette(fontPreviewPanel);
    QPalette colours = fontPreviewPanel->palette();
    colours.setColor(QPalette::WindowText, ColorToQColor(fontColor, system));
    colours.setColor(QPalette::Window, ColorToQColor(background, system));
    fontPreviewPanel->setPalette(colours);
}

void TConfigForm::FormShow()
{
    // The values follow the order of TSnapshot's members. Several neighbours share a type, so two
    // swapped values would still compile and Cancel would restore them to the wrong controls.
    snapshot = TSnapshot {ConfigPageControl->currentIndex(), UseLowerCaseForHashValue->isChecked(),
        droppedAndSelectCheckBox->isChecked(), defaultDigestComboBox->currentIndex(),
        restoreFormCheckBox->isChecked(), fontPreviewPanel->font(), previewFontColor_,
        previewBackground_, fontNameLabel->text()};
}

// Drops the snapshot without applying or restoring anything. Preview edits left by the close box
// therefore stay in the dialog and become part of the next snapshot.
void TConfigForm::FormClose()
{
    snapshot.reset();
}

void TConfigForm::configTreeViewChange(QTreeWidgetItem* node)
{
    if (node == nullptr)
        return;
    // Pages are matched by text, not by position, so the order of the nodes may differ from that
    // of the pages. Without a match the current page stays.
    for (int page = 0; page < ConfigPageControl->count(); ++page) {
        if (ConfigPageControl->tabText(page) == node->text(0)) {
            ConfigPageControl->setCurrentIndex(page);
            return;
        }
    }
}

void TConfigForm::fontChangeButtonClick()
{
    QFont font = fontPreviewPanel->font();
    // The font dialog works with a concrete colour, so the stored value is resolved first and kept
    // to tell afterwards whether the user changed it. If clWindowText shows as black and black
    // comes back, clWindowText is kept; red is stored as a fixed colour.
    const QColor shown = ColorToQColor(previewFontColor_, QApplication::palette(fontPreviewPanel));
    QColor color = shown;
    if (!Application().Dialogs().ChooseFont(font, color))
        return;
    // A colour left as it was keeps its value, so a system colour stays one.
    SetPreview(
        font, color == shown ? previewFontColor_ : ColorFromQColor(color), previewBackground_);
    UpdateFontLabel(font);
}

void TConfigForm::BGColorChangeButtonClick()
{
    QColor color = colorDialogColor_;
    if (!Application().Dialogs().ChooseColor(color))
        return;
    // Reached only after the chooser was confirmed, so a cancelled choice changes neither its next
    // starting colour nor the preview. The font stays the same, so its label needs no update.
    colorDialogColor_ = color;
    SetPreview(fontPreviewPanel->font(), previewFontColor_, ColorFromQColor(color));
}

void TConfigForm::OKButtonClick()
{
    // The same look goes to both lists; the digest list may be absent and is then skipped. The
    // check boxes and the combo box need no step here, as their state is already the setting.
    for (TListView* list : {&mainList_, digestListParts_.list}) {
        if (list == nullptr)
            continue;
        list->setFont(fontPreviewPanel->font());
        list->SetFontColor(previewFontColor_);
        list->SetBackgroundColor(previewBackground_);
    }
    // Leads to closeEvent, which drops the snapshot, so what was confirmed can no longer be undone
    // by Cancel.
    close();
}

void TConfigForm::CancelButtonClick()
{
    // Without a snapshot there is no state to return to, and the dialog is only closed.
    if (snapshot) {
        // A reference into the snapshot, which closeEvent destroys; everything must be written
        // back before close() is called.
        const TSnapshot& shown = *snapshot;
        ConfigPageControl->setCurrentIndex(shown.activePage);
        UseLowerCaseForHashValue->setChecked(shown.outputLowerCase);
        droppedAndSelectCheckBox->setChecked(shown.autoSelectAtDnD);
        defaultDigestComboBox->setCurrentIndex(shown.defaultDigestType);
        restoreFormCheckBox->setChecked(shown.restoreForm);
        SetPreview(shown.previewFont, shown.previewFontColor, shown.previewBackground);
        // The saved text is put back as it was, and the label is sized to it again.
        fontNameLabel->setText(shown.fontLabel);
        fontNameLabel->adjustSize();
    }
    close();
}

void TConfigForm::ShowModeless()
{
    // On a dialog that is already open this sends no new show event, so the snapshot from its
    // opening stays and Cancel still returns to that state.
    show();
    raise();
    activateWindow();
}

void TConfigForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Taking a snapshot then would make the edits so far the state Cancel returns to.
    if (event->spontaneous())
        return;
    Application().Guard([this] { FormShow(); });
    // After the snapshot: taking the focus, the tree selects its first node when none is.
    configTreeView->setFocus(Qt::OtherFocusReason);
}

// The close() calls of OK and Cancel arrive here too. QDialog's handler would call reject on a
// visible dialog, and with it CancelButtonClick, so an OK would have its options set back from the
// snapshot.
void TConfigForm::closeEvent(QCloseEvent* event)
{
    // Not QDialog's: that would reject, and the close box applies and restores nothing.
    Application().Guard([this] { FormClose(); });
    event->accept();
}

bool TConfigForm::eventFilter(QObject* watched, QEvent* event)
{
    // The tree selects its first node when it takes the focus with none selected.
    if (watched == configTreeView && event->type() == QEvent::FocusIn
        && configTreeView->currentItem() == nullptr && configTreeView->topLevelItemCount() > 0)
        configTreeView->setCurrentItem(configTreeView->topLevelItem(0));
    return QDialog::eventFilter(watched, event);
}

// QDialog calls this for Escape. It goes through CancelButtonClick, so the snapshot is written
// back before the dialog closes.
void TConfigForm::reject()
{
    Application().Guard([this] { CancelButtonClick(); });
}
