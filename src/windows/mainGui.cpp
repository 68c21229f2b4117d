/*
 * Builds the main window in code and keeps its controls in step with the file list and the other
 * windows. The constructor creates the list, strips and menus, then connects their signals to
 * handler methods, mostly through guarded calls, so the handlers may throw. Button and check
 * states are worked out from the row count, the selection and the windows' visibility at the
 * moment they are needed. The other windows are handed in after construction, so the handlers here
 * check those pointers for null. Ending has three paths: the close box saves the settings and may
 * refuse, the exit command ends at once, and a signal waits until running work has come back.
 */
#include "mainGui.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/FormLook.h"
#include "platform/widgets/GuardedConnect.h"
#include "platform/widgets/WindowGeometry.h"
#include "windows/CheckResultLook.h"
#include "windows/HashList.h"
#include "windows/ListCommands.h"
#include "windows/Process.h"
#include "windows/Processing.h"
#include "windows/about.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// What options_ points to until SetOptions supplies another object, so Options() has something to
// refer to from construction on.
const TMainOptionValues DefaultOptions;

// The button starts disabled because the list is empty at first; UpdateListButtons and
// fileListViewSelectItem enable it later. `place` is in the strip's own coordinates, as the strip
// has no layout.
QPushButton* StripButton(QWidget* strip, const char* name, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, strip);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setEnabled(false);
    return button;
}

// The menu owns the action it creates, so the returned pointer is valid as long as the menu lives.
// Connecting a handler is left to the caller.
QAction* MenuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

QAction* Separator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

} // namespace

// The order of the steps matters. The widget pointers have no value until their Create method has
// run: the layout needs all three parts, CreatePopupMenu needs fileListView, and a resize, which
// setting the geometry may cause, reaches HashValEdit through FormResize.
TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
    , SettingsLocation(ProgramSettingsLocation())
    , options_(&DefaultOptions)
    , collation_(TCollation::ForUserLocale())
{
    // EndOnSignal ends the program through this function, while ExitMenuItemClick and closeEvent
    // call Terminate themselves, so replacing it leaves those two as they are.
    EndProgram = [] { Application().Terminate(); };
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Orvex"));
    setFont(WindowFont());
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);
    CreateFileList();
    CreateButtonStrip();
    CreateEditStrip();
    // Only the list has a stretch factor, and the strips have fixed heights of 32 and 24, so a
    // change of the window's height goes to the list alone.
    layout->addWidget(fileListView, 1);
    layout->addWidget(FormButtonsPanel);
    layout->addWidget(HashEditPanel);
    CreateMenus();
    CreatePopupMenu();
    TWindowGeometry& geometry = TWindowGeometry::Of(*this);
    geometry.SetOuterGeometry(DesignedGeometry);
    geometry.SetOuterMinimumSize(MinimumOuterSize);
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::SetOptions(const TMainOptions* options)
{
    // Only the pointer is kept, so the options object must live as long as it is set here; nullptr
    // puts the defaults back.
    options_ = options != nullptr ? options : &DefaultOptions;
}

void TMainForm::CreateFileList()
{
    fileList = new TFileListModel(this);
    fileListView = new TListView(this);
    fileListView->setItemDelegate(new TRowMarkDelegate(fileListView));
    SetUpListView(*fileListView, fileList,
        {QStringLiteral("fileListView"), tr("ファイル一覧"), tr("追加したファイルとその値"),
            {300, 200, 50, 80, 126}});
    ConnectListViewHandlers(*fileListView, this,
        {[this] { fileListViewSelectItem(); }, [this] { fileListViewChange(); },
            [this](int column) { fileListViewColumnClick(column); }});
    // Removed rows leave the selection without a selection event; the buttons follow all the same.
    connect(fileList, &QAbstractItemModel::rowsRemoved, this, &TMainForm::fileListViewSelectItem);
    connect(fileList, &QAbstractItemModel::modelReset, this, &TMainForm::fileListViewSelectItem);
}

void TMainForm::CreateButtonStrip()
{
    FormButtonsPanel = new QWidget(this);
    FormButtonsPanel->setObjectName(QStringLiteral("FormButtonsPanel"));
    FormButtonsPanel->setFixedHeight(32);
    digestComboBox = new QComboBox(FormButtonsPanel);
    digestComboBox->setObjectName(QStringLiteral("digestComboBox"));
    digestComboBox->setAccessibleName(tr("ダイジェストの種類"));
    digestComboBox->setEditable(false);
    // The entries must be in place before sizeHint is asked for below, as the hint depends on
    // their widths.
    digestComboBox->addItems(DigestTypeTexts());
    digestComboBox->setCurrentIndex(0);
    // The designed 65 pixels cut "SHA512" in this toolkit's style; the selector takes the width
    // its entries need and the buttons keep their distances from it.
    const int comboWidth = std::max(65, digestComboBox->sizeHint().width());
    // With a size hint of 82 the selector is 82 wide and shift is 17: selectAllButton moves from
    // 80 to 97 and execButton from 352 to 369, so the gap of 7 after the selector stays. With a
    // hint of 65 or less shift is 0 and the designed places hold.
    const int shift = comboWidth - 65;
    digestComboBox->setGeometry(8, 4, comboWidth, 25);
    selectAllButton = StripButton(
        FormButtonsPanel, "selectAllButton", tr("全選択(&A)"), {80 + shift, 4, 73, 25});
    deselectButton = StripButton(
        FormButtonsPanel, "deselectButton", tr("選択解除(&D)"), {160 + shift, 4, 75, 25});
    clearButton
        = StripButton(FormButtonsPanel, "clearButton", tr("全消去(&C)"), {242 + shift, 4, 75, 25});
    execButton
        = StripButton(FormButtonsPanel, "execButton", tr("実行(&E)"), {352 + shift, 4, 75, 25});
    ConnectGuarded(selectAllButton, this, &TMainForm::selectAllButtonClick);
    ConnectGuarded(deselectButton, this, &TMainForm::deselectButtonClick);
    ConnectGuarded(clearButton, this, &TMainForm::clearButtonClick);
    ConnectGuarded(execButton, this, &TMainForm::execButtonClick);
}

void TMainForm::CreateEditStrip()
{
    HashEditPanel = new QWidget(this);
    HashEditPanel->setObjectName(QStringLiteral("HashEditPanel"));
    HashEditPanel->setFixedHeight(24);
    HashValEdit = new QLineEdit(HashEditPanel);
    HashValEdit->setObjectName(QStringLiteral("HashValEdit"));
    HashValEdit->setAccessibleName(tr("選択したファイルの値"));
    HashValEdit->setReadOnly(true);
    HashValEdit->setFont(ListFont());
    // The width is provisional, since FormResize sets it anew at each resize event. Place and
    // height stay: 2 + 20 fits the strip's 24 pixels.
    HashValEdit->setGeometry(0, 2, width() - 8, 20);
}

void TMainForm::CreateMenus()
{
    File1 = menuBar()->addMenu(tr("ファイル(&F)"));
    File1->setObjectName(QStringLiteral("File1"));
    AddFilesMenuItem = MenuItem(File1, "AddFilesMenuItem", tr("ファイルを追加(&A)..."));
    // The one shortcut of the main menu: the command every file program has under Ctrl+O.
    AddFilesMenuItem->setShortcut(QKeySequence::Open);
    AddFolderMenuItem = MenuItem(File1, "AddFolderMenuItem", tr("フォルダーを追加(&D)..."));
    LoadMenuItem = MenuItem(File1, "LoadMenuItem", tr("リスト読み込み(&L)"));
    VerifyMenuItem = MenuItem(File1, "VerifyMenuItem", tr("リストで検証(&V)..."));
    SaveMenuItem = MenuItem(File1, "SaveMenuItem", tr("リストを保存(&S)"));
    N2 = Separator(File1, "N2");
    ExitMenuItem = MenuItem(File1, "ExitMenuItem", tr("終了(&X)"));

    Option1 = menuBar()->addMenu(tr("その他(&O)"));
    Option1->setObjectName(QStringLiteral("Option1"));
    ShowListWindowMenuItem = MenuItem(Option1, "ShowListWindowMenuItem", tr("リスト窓を表示(&L)"));
    ShowEditMenuItem = MenuItem(Option1, "ShowEditMenuItem", tr("エディットを表示(&E)"));
    showGridMenuItem = MenuItem(Option1, "showGridMenuItem", tr("グリッドを表示(&G)"));
    N5 = Separator(Option1, "N5");
    SettingMainMenu = MenuItem(Option1, "SettingMainMenu", tr("設定(&S)"));
    // Qt flips a checkable item's mark when it is chosen. The click handlers therefore act on the
    // real state of the window or grid and not on the mark, and Option1Click sets the marks again
    // before each opening.
    for (QAction* checked : {ShowListWindowMenuItem, ShowEditMenuItem, showGridMenuItem})
        checked->setCheckable(true);

    Help1 = menuBar()->addMenu(tr("ヘルプ(&H)"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help2 = MenuItem(Help1, "Help2", tr("ヘルプ(&H)"));
    N3 = Separator(Help1, "N3");
    A2 = MenuItem(Help1, "A2", tr("このソフトについて(&A)"));

    connect(File1, &QMenu::aboutToShow, this,
        [this] { Application().Guard([this] { File1Click(); }); });
    connect(Option1, &QMenu::aboutToShow, this,
        [this] { Application().Guard([this] { Option1Click(); }); });
    ConnectGuarded(AddFilesMenuItem, this, &TMainForm::AddFilesMenuItemClick);
    ConnectGuarded(AddFolderMenuItem, this, &TMainForm::AddFolderMenuItemClick);
    ConnectGuarded(LoadMenuItem, this, &TMainForm::LoadMenuItemClick);
    ConnectGuarded(VerifyMenuItem, this, &TMainForm::VerifyMenuItemClick);
    ConnectGuarded(SaveMenuItem, this, &TMainForm::SaveMenuItemClick);
    ConnectGuarded(ExitMenuItem, this, &TMainForm::ExitMenuItemClick);
    ConnectGuarded(ShowListWindowMenuItem, this, &TMainForm::ShowListWindowMenuItemClick);
    ConnectGuarded(ShowEditMenuItem, this, &TMainForm::ShowEditMenuItemClick);
    ConnectGuarded(showGridMenuItem, this, &TMainForm::showGridMenuItemClick);
    ConnectGuarded(SettingMainMenu, this, &TMainForm::SettingMainMenuClick);
    ConnectGuarded(A2, this, &TMainForm::A2Click);
}

void TMainForm::CreatePopupMenu()
{
    ListViewPopupMenu = new QMenu(fileListView);
    ListViewPopupMenu->setObjectName(QStringLiteral("ListViewPopupMenu"));
    execGetHashMenuItem
        = MenuItem(ListViewPopupMenu, "execGetHashMenuItem", tr("選択ファイルの値を求める(&S)"));
    copyToClipboardMenuItem
        = MenuItem(ListViewPopupMenu, "copyToClipboardMenuItem", tr("値をコピー(&C)"));
    compareClipboardMenuItem = MenuItem(
        ListViewPopupMenu, "compareClipboardMenuItem", tr("クリップボードの値と比較(&B)"));
    compareTwoFilesMenuItem
        = MenuItem(ListViewPopupMenu, "compareTwoFilesMenuItem", tr("2 つのファイルを比較(&2)"));
    N4 = Separator(ListViewPopupMenu, "N4");
    selectAllMenuItem = MenuItem(ListViewPopupMenu, "selectAllMenuItem", tr("全選択(&A)"));
    deselectMenuItem = MenuItem(ListViewPopupMenu, "deselectMenuItem", tr("選択解除(&T)"));
    N6 = Separator(ListViewPopupMenu, "N6");
    deleteSelectedMenuItem
        = MenuItem(ListViewPopupMenu, "deleteSelectedMenuItem", tr("選択アイテムを削除(&D)"));
    clearMenuItem = MenuItem(ListViewPopupMenu, "clearMenuItem", tr("全アイテムを消去(&E)"));

    // The keys act while the list has the focus, each only when its item is enabled, and the
    // enabling rules are applied anew right before a key acts.
    const std::pair<QAction*, QKeySequence> keys[]
        = {{selectAllMenuItem, QKeySequence(Qt::CTRL | Qt::Key_A)},
            {deleteSelectedMenuItem, QKeySequence(Qt::Key_Delete)},
            {compareClipboardMenuItem, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
            {clearMenuItem, QKeySequence(Qt::CTRL | Qt::Key_D)}};
    QList<QAction*> keyed;
    for (const auto& [item, key] : keys) {
        item->setShortcut(key);
        // This context limits the key to the list and its children, and it works only because the
        // action is also added to the list itself; the menu alone would not tie the key to the
        // list's focus.
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        fileListView->addAction(item);
        keyed << item;
    }
    // The filter runs the same ListViewPopupMenuPopup that the menu's aboutToShow runs, so key and
    // menu follow one set of enabling rules.
    fileListView->installEventFilter(new TShortcutStateRefresh(
        keyed, [this] { Application().Guard([this] { ListViewPopupMenuPopup(); }); }, this));

    // The copy item has no shortcut of its own in the table above; the list reports the key by
    // this signal instead.
    connect(fileListView, &TListView::CopyKeyPressed, this,
        [this] { Application().Guard([this] { fileListViewCopyKey(); }); });

    fileListView->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt gives the position in the viewport's coordinates, so it is the
    // viewport that maps it to the screen. popup() returns at once, unlike exec(), so no nested
    // event loop runs here.
    connect(fileListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& place) {
        ListViewPopupMenu->popup(fileListView->viewport()->mapToGlobal(place));
    });
    connect(ListViewPopupMenu, &QMenu::aboutToShow, this,
        [this] { Application().Guard([this] { ListViewPopupMenuPopup(); }); });
    ConnectGuarded(execGetHashMenuItem, this, &TMainForm::execGetHashMenuItemClick);
    ConnectGuarded(copyToClipboardMenuItem, this, &TMainForm::copyToClipboardMenuItemClick);
    ConnectGuarded(compareClipboardMenuItem, this, &TMainForm::compareClipboardMenuItemClick);
    ConnectGuarded(compareTwoFilesMenuItem, this, &TMainForm::compareTwoFilesMenuItemClick);
    ConnectGuarded(selectAllMenuItem, this, &TMainForm::selectAllMenuItemClick);
    ConnectGuarded(deselectMenuItem, this, &TMainForm::deselectMenuItemClick);
    ConnectGuarded(deleteSelectedMenuItem, this, &TMainForm::deleteSelectedMenuItemClick);
    ConnectGuarded(clearMenuItem, this, &TMainForm::clearMenuItemClick);
}

// Prepares the file dialogs once, as the constructor's last step; nothing is shown yet.
void TMainForm::FormCreate()
{
    SetUpOpenDialog();
    SetUpAddDialogs();
    OrvexSaveDialog.kind = TFileDialog::TKind::Save;
    OrvexSaveDialog.title = tr("Orvex - リストの保存");
    // The first and third types share the pattern *.md5, so the file extension cannot tell the two
    // encodings apart; the chosen entry has to. Keep the order in step with the code that
    // evaluates the choice.
    OrvexSaveDialog.types = {{tr("GNU md5sum 互換(*.md5)"), QStringLiteral("*.md5")},
        {tr("カンマ区切り(*.csv)"), QStringLiteral("*.csv")},
        {tr("GNU md5sum 互換 UTF-8(*.md5)"), QStringLiteral("*.md5")}};
    OrvexSaveDialog.overwritePrompt = true;
    OrvexSaveDialog.initialFolder = QDir::currentPath();
}

// HashValEdit is in no layout, so its width must be set by hand. It is taken from the outer width,
// frame included: the designed 781 gives 773.
void TMainForm::FormResize()
{
    HashValEdit->resize(TWindowGeometry::Of(*this).OuterSize().width() - 8, HashValEdit->height());
}

// An exception from SaveSettings is passed on, and the callers differ: closeEvent keeps the window
// open, EndOnSignal logs it and ends all the same.
void TMainForm::FormClose()
{
    SaveSettings();
}

// Covers the two buttons that depend on the number of rows; execButton and deselectButton depend
// on the selection and are set in fileListViewSelectItem.
void TMainForm::UpdateListButtons()
{
    const bool hasRows = fileList->RowCount() >= 1;
    selectAllButton->setEnabled(hasRows);
    clearButton->setEnabled(hasRows);
}

void TMainForm::fileListViewChange()
{
    UpdateListButtons();
}

void TMainForm::fileListViewSelectItem()
{
    const qsizetype selected = fileListView->SelectedCount();
    execButton->setEnabled(selected >= 1);
    deselectButton->setEnabled(selected >= 1);
    // The text changes only when exactly one row is selected. With none or with several, say
    // three, the buttons are still updated but the edit keeps the value shown last.
    if (selected == 1) {
        HashValEdit->setText(
            fileList->CellText(fileListView->SelectedRows().front(), TFileListModel::ValueColumn));
    }
}

void TMainForm::File1Click()
{
    SaveMenuItem->setEnabled(fileList->RowCount() >= 1);
}

void TMainForm::Option1Click()
{
    ShowListWindowMenuItem->setChecked(hashListForm_ != nullptr && hashListForm_->isVisible());
    // isHidden tells whether the strip itself was hidden, whereas isVisible would also be false
    // while the main window is not shown.
    ShowEditMenuItem->setChecked(!HashEditPanel->isHidden());
    showGridMenuItem->setChecked(fileListView->GridLines());
}

void TMainForm::ExitMenuItemClick()
{
    // This does not go through closeEvent, so FormClose is not called here and no failed save can
    // hold up the exit.
    Application().Terminate();
}

void TMainForm::ShowListWindowMenuItemClick()
{
    if (hashListForm_ != nullptr)
        hashListForm_->setVisible(!hashListForm_->isVisible());
}

void TMainForm::ShowEditMenuItemClick()
{
    // The strip's place in the layout is below the button strip, so showing it docks it at the
    // bottom edge and hiding it lets the button strip move down there.
    HashEditPanel->setVisible(HashEditPanel->isHidden());
}

// Each list flips its own state, so the two stay alike as long as they start alike. The menu's
// mark follows the main list.
void TMainForm::showGridMenuItemClick()
{
    fileListView->SetGridLines(!fileListView->GridLines());
    if (hashListForm_ != nullptr)
        hashListForm_->HashListView->SetGridLines(!hashListForm_->HashListView->GridLines());
}

void TMainForm::A2Click()
{
    if (aboutForm_ != nullptr)
        aboutForm_->ShowCentred();
}

// The check comes first, so with no work going on `then` runs before this method returns.
// Otherwise it arms a timer and returns instead of waiting in a loop, because the work can only
// come back once the calls above it on the stack go on.
void TMainForm::WhenWorkIsDone(std::function<void()> then, std::function<void()> meanwhile)
{
    if (Application().AtTopLevel() && MainListOpen()) {
        then();
        return;
    }
    if (meanwhile)
        meanwhile();
    // Work that takes 35 ms is looked at after about 0, 10, 20 and 30 ms, with `meanwhile` run
    // each time, and `then` runs at the look at about 40 ms.
    constexpr int LookAgainMilliseconds = 10;
    // With `this` as context object, Qt drops a pending look when the window is destroyed. The
    // lambda is mutable so that both functions can be moved on to the next look.
    QTimer::singleShot(LookAgainMilliseconds, this,
        [this, then = std::move(then), meanwhile = std::move(meanwhile)]() mutable {
            WhenWorkIsDone(std::move(then), std::move(meanwhile));
        });
}

// Only asks the work to stop and does not wait for it. EndOnSignal runs it at every look, so it
// must bear being repeated, and it also reaches work or a box that appears between two looks.
void TMainForm::CancelWorkAndBoxes()
{
    if (progressForm_ != nullptr && progressForm_->isVisible())
        progressForm_->CancelButtonClick();
    if (addingForm_ != nullptr && addingForm_->OffersCancel())
        addingForm_->CancelButtonClick();
    Application().EndBoxes();
}

void TMainForm::EndOnSignal()
{
    // exchange returns the former value: the first call gets false and goes on, later ones get
    // true and return, so the settings are saved and EndProgram is called only once this way.
    if (std::exchange(ending_, true))
        return;
    const auto end = [this] {
        try {
            // Nothing may escape here, as this can run from a timer's callback, and EndProgram
            // after the catch has to be reached with or without an error.
            FormClose();
        } catch (...) {
            qWarning().noquote() << ErrorDisplayText(
                TApplication::ExceptionMessage(std::current_exception()));
        }
        EndProgram();
    };
    WhenWorkIsDone(end, [this] { CancelWorkAndBoxes(); });
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    // The base class lays out the menu bar and the central widget first; FormResize then sets the
    // one width the layouts do not manage.
    QMainWindow::resizeEvent(event);
    Application().Guard([this] { FormResize(); });
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A drop or a digest run disables the window, and a disabled window takes no input: closing
    // it then would leave the loop running without a window and lose its results. A drop's
    // listing, which may run for long, is cancelled instead, and the window closes once it has
    // come back.
    if (!isEnabled()) {
        event->ignore();
        if (addingForm_ != nullptr && addingForm_->OffersCancel()) {
            addingForm_->CancelButtonClick();
            // close() leads back into closeEvent. By then the window is expected to be enabled
            // again, so that second pass goes on to save the settings and end the program. A
            // digest run gets no such retry: its close is ignored and has to be asked for again.
            WhenWorkIsDone([this] { close(); });
        }
        return;
    }
    // Settings that cannot be written are reported and the window stays open, so they are not
    // lost unasked; 終了 still ends the program without saving.
    if (!Application().Guard([this] { FormClose(); })) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program, whatever other window is still shown.
    Application().Terminate();
}
