#pragma once

#include "digest/DigestPipeline.h"
#include "digest/FileDigest.h"
#include "lists/ColumnSort.h"
#include "lists/FileListModel.h"
#include "lists/ParseDigestLines.h"
#include "platform/base/Component.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ListView.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"
#include "windows/ListWindowSettings.h"
#include "windows/MainListAccess.h"
#include "windows/MainListGate.h"
#include "windows/MainOptions.h"

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TAboutForm;
class TConfigForm;
class TGetHashValProcessingForm;
class TInferredAlgorithms;
class THashListForm;
class THashListModel;
struct TListedFile;
class TProcessingForm;
class TRunDigests;

// One file of a digest run: its main-list row and the digest type it is to have (a
// TDigestAlgorithm's value), with a digest length of its own where the algorithm takes one (a
// BLAKE2b-256; 0 for the algorithm's width). A row whose value is already of that type and
// length is not digested again.
struct TDigestJob
{
    qsizetype row;
    std::uint8_t type;
    std::uint16_t bits = 0;
};

// What a run does with the messages of a file that could not be digested: 実行 shows each as a
// plain message box; a verification keeps them for the row's result.
using TDigestFailures
    = std::function<void(qsizetype row, const std::vector<std::string>& messages)>;

// The main window: the file list with its button and edit strips, the main menu, dropping files
// and the digest run. Its handlers call plain code. Its files:
//   mainGui.cpp          construction, menus, views, the close
//   mainGuiAdd.cpp       a drop: adding files and folders
//   mainGuiRun.cpp       the digest run on the pipeline's workers
//   mainGuiList.cpp      sorting, the list commands, the context menu, the clipboard
//   mainGuiValueCompare.cpp  the clipboard's value and two files compared, without a list
//   mainGuiSave.cpp      saving the list (md5sum in Shift-JIS or UTF-8, CSV)
//   mainGuiLoad.cpp      loading a digest list file into the digest list window, parsing list text
//   mainGuiCompare.cpp   what the digest list window reaches of the main list (TMainListAccess)
//   mainGuiSettings.cpp  the settings file read into every window at start-up, written at the
//   close,
//                        the settings dialog
// and beside it MainListGate.h (what may change the main list while work runs), Processing.h (the
// progress window and the loop over rows under it), Process.h (the adding window).
class TMainForm : public QMainWindow, public TMainListAccess
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The windows created after this one at start-up, and the settings dialog's options.
    void SetProgressForm(TGetHashValProcessingForm* form) { progressForm_ = form; }
    void SetAddingForm(TProcessingForm* form) { addingForm_ = form; }
    void SetHashListForm(THashListForm* form);
    void SetOptions(const TMainOptions* options);
    const TMainOptions& Options() const { return *options_; }
    void SetAboutForm(TAboutForm* form) { aboutForm_ = form; }
    void SetConfigForm(TConfigForm* form) { configForm_ = form; }
    // The digest list window with its list, and the paste window, as the settings reach them;
    // missing (nullptr) until they are set.
    void SetDigestListParts(const TListWindowParts& parts) { digestListParts_ = parts; }
    const TListWindowParts& DigestListParts() const { return digestListParts_; }
    void SetPasteWindow(QWidget* window) { pasteWindow_ = window; }

    // Where the settings file is read and written: the program's location at creation.
    TSettingsLocation SettingsLocation;
    // Reads the settings file and applies it to all windows (the settings dialog's creation calls
    // it); SaveSettings writes them back from the windows (the close calls it).
    void LoadSettings();
    void SaveSettings();

    TListView* fileListView;
    TFileListModel* fileList;
    QWidget* FormButtonsPanel;
    QComboBox* digestComboBox;
    QPushButton* selectAllButton;
    QPushButton* deselectButton;
    QPushButton* clearButton;
    QPushButton* execButton;
    QWidget* HashEditPanel;
    QLineEdit* HashValEdit;

    QMenu* File1; // the file menu, "ファイル(&F)"
    QAction* AddFilesMenuItem;
    QAction* AddFolderMenuItem;
    QAction* LoadMenuItem;
    QAction* VerifyMenuItem;
    QAction* SaveMenuItem;
    QAction* N2; // the separator before 終了
    QAction* ExitMenuItem;
    QMenu* Option1; // the options menu, "その他(&O)"
    QAction* ShowListWindowMenuItem;
    QAction* ShowEditMenuItem;
    QAction* showGridMenuItem;
    QAction* N5; // the separator before 設定
    QAction* SettingMainMenu;
    QMenu* Help1; // the help menu, "ヘルプ(&H)"
    QAction* Help2; // "ヘルプ(&H)" in the help menu; it does nothing
    QAction* N3; // the separator before A2
    QAction* A2; // "このソフトについて(&A)": opens the About window

    // The file list's context menu.
    QMenu* ListViewPopupMenu;
    QAction* execGetHashMenuItem;
    QAction* copyToClipboardMenuItem;
    // "クリップボードの値と比較(&B)": the clipboard's value against the selected rows' values.
    QAction* compareClipboardMenuItem;
    // "2 つのファイルを比較(&2)": the two selected files, byte for byte.
    QAction* compareTwoFilesMenuItem;
    QAction* N4; // the separator after the value commands
    QAction* selectAllMenuItem;
    QAction* deselectMenuItem;
    QAction* N6; // the separator before the deleting commands
    QAction* deleteSelectedMenuItem;
    QAction* clearMenuItem;

    TFileDialog OrvexAddFilesDialog;
    TFileDialog OrvexAddFolderDialog;
    TFileDialog OrvexOpenDialog;
    TFileDialog OrvexSaveDialog;

    // Designed outer geometry and the smallest outer size the frame can be dragged to, both
    // applied to the frame (TWindowGeometry).
    static constexpr QRect DesignedGeometry {130, 65, 781, 361};
    static constexpr QSize MinimumOuterSize {400, 200};

    void FormCreate();
    void FormResize();
    void FormClose();
    void UpdateListButtons();
    void fileListViewChange();
    void fileListViewSelectItem();

    // Right before a menu opens: the file menu's enabling, the options menu's check marks.
    void File1Click();
    void Option1Click();
    void LoadMenuItemClick();
    void SaveMenuItemClick();
    void ExitMenuItemClick();
    void ShowListWindowMenuItemClick();
    void ShowEditMenuItemClick();
    void showGridMenuItemClick();
    void SettingMainMenuClick();
    void A2Click(); // opens the About window

    // Header click on the file list and its comparison under mainSortKey; the digest list window
    // calls the click with column 1 to have the list in value order for its search.
    void fileListViewColumnClick(int column);
    int fileListViewCompare(qsizetype rowA, qsizetype rowB) const;
    int GetMainSortKey() const { return mainSortKey.Key(); }
    const TCollation& Collation() const override { return collation_; }

    // What the digest list window reaches of this window (mainGuiCompare.cpp).
    const TFileListModel& MainListRows() const override { return *fileList; }
    bool PutInValueOrder() override;
    QWidget& MainWindow() override { return *this; }

    // List commands and the context menu.
    void selectAllButtonClick();
    void deselectButtonClick();
    void clearButtonClick();
    void deleteSelectedMenuItemClick();
    void copyToClipboardMenuItemClick();
    void execGetHashMenuItemClick();
    void selectAllMenuItemClick();
    void deselectMenuItemClick();
    void clearMenuItemClick();
    void ListViewPopupMenuPopup();
    // Ctrl+C in the list: the value copy, under the context menu's enabling rule.
    void fileListViewCopyKey();

    // Comparisons without a list (mainGuiValueCompare.cpp): the answer beside the rows (their
    // marks) and in the status line. Nothing is added to any list.
    void compareClipboardMenuItemClick();
    void compareTwoFilesMenuItemClick();
    // The status line's text, in the colour of success or of a problem.
    void ShowComparisonStatus(const QString& text, bool good);
    QString ComparisonStatusText() const;

    // One drop: the full paths in the order given, as native bytes. The adding window's 中止
    // ends it, the rows listed so far kept.
    void FormDropFiles(const QList<QByteArray>& paths);
    // Adding without a drag (mainGuiAdd.cpp): the chosen files, or the chosen folder, added exactly
    // as a drop of their paths; each dialog starts in the folder last used for adding.
    void AddFilesMenuItemClick();
    void AddFolderMenuItemClick();

    // Saving the file list (mainGuiSave.cpp): md5sum lists in Shift-JIS and in UTF-8, and CSV.
    void SaveMd5sumList(const QString& fileName);
    void SaveMd5sumUtf8List(const QString& fileName);
    void SaveCsvList(const QString& fileName);

    // Digest list texts (mainGuiLoad.cpp): the parser over this window's matcher, with the message
    // pump after each free-text line, and a list file read into its entries.
    digestListArray ParseDigestLines(const TextLines& lines, const TListFacts& facts = {});
    digestListArray LoadDigestListFile(const QString& fileName);
    TAWKStr AWKStr1; // the hex-run matcher the parser searches free text with

    // Loading a list (mainGuiLoad.cpp): the file's entries appended to the digest list window,
    // which is then shown, also when nothing was added. A long list is read and added in pieces
    // with the message pump between them and 中止 in the adding window; 中止 (or the program's end
    // on a signal) adds nothing and shows nothing. False when nothing was loaded or it was stopped.
    bool LoadDigestListIntoWindow(const QString& fileName);
    // The open dialog of loading and the size rule: the list file chosen, or none.
    std::optional<QString> ChooseListFile() override;

    // Verifying with a list (mainGuiVerify.cpp): the list loaded as loading does, the files its
    // rows name added to the main list, digested with the digest types of the rows' widths, and
    // every loaded row compared, its result shown in the digest list window.
    void VerifyMenuItemClick() override;
    void VerifyWithListFile(const QString& fileName);
    // `orvex --check LIST...`: each list verified in turn (native paths).
    void VerifyListFiles(const QList<QByteArray>& lists);

    // Held by the work that runs on the main list; the list commands do nothing while it is.
    TMainListGate& MainListGate() override { return mainListGate_; }
    bool MainListOpen() const override { return mainListGate_.Open(); }
    // Brings the main list back into value order in the direction of mainSortKey (±2), key and
    // arrow unchanged, when rows were added or values written since it was sorted by value.
    void RestoreValueOrder();

    void execButtonClick();

    // Ends the program for a signal (SIGTERM, SIGINT, SIGHUP) as the close box would: a digest
    // run, comparison or listing going on is cancelled and a box open is closed; once that work
    // has come back the settings are saved as at the close and the program ends (EndProgram),
    // also when the settings cannot be written (the error goes to standard error, as nobody may
    // be there to read a box). Later signals while it ends change nothing.
    void EndOnSignal();
    // How a signal's end ends the program; tests watch it.
    std::function<void()> EndProgram;

    // Test hooks: after every entry a drop added, and after every row of a digest run (with the
    // number of rows done), each before the message pump runs.
    std::function<void()> AddingHook;
    std::function<void(qsizetype done)> RunRowHook;
    // Test hook: the options of the digest run's pipeline (workers, the rotating-disk query, a
    // hook on every read).
    TDigestPipelineOptions RunPipelineOptions;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateFileList();
    void CreateButtonStrip();
    void CreateEditStrip();
    void CreateMenus();
    void CreatePopupMenu();
    void SetUpOpenDialog();
    void SetUpAddDialogs();
    bool RunAddDialog(TFileDialog& dialog);
    void AddChosenPaths(const QStringList& paths);
    // After every entry a drop listed: false once the listing is to stop.
    bool AfterAddedEntry();
    // Runs `then` once the work going on has come back: no pump pass or modal box's loop on the
    // stack and the main list's gate open. Looks again every few milliseconds until then.
    // `meanwhile` runs at each look while the work goes on.
    void WhenWorkIsDone(std::function<void()> then, std::function<void()> meanwhile = {});
    // Presses 中止 of the progress window or the adding window where one is shown, and ends the
    // boxes: one whose own loop is running is closed, one shown later closes at once.
    void CancelWorkAndBoxes();
    // The settings as the windows and controls hold them now.
    TSettingsValues ShownSettings();
    // The regular files the new digest-list rows name added to the main list unless a row of
    // their path is there; the main-list row of each (-1 for none), in the order of the rows.
    // Nothing when 中止 in the adding window stopped the adding.
    std::optional<std::vector<qsizetype>> AddListedFiles(const std::vector<TListedFile>& files);
    // The digests the new rows from `first` on need, their files' rows in `fileRows`.
    std::vector<TDigestJob> JobsOfRows(
        const THashListModel& rows, qsizetype first, const std::vector<qsizetype>& fileRows) const;
    // Where rows state no algorithm and several share their width: the first file of the width
    // tried with each before the rest are digested, and the files that do not match tried with
    // the others (TInferredAlgorithms). False when 中止 ended it.
    bool ProbeInferredAlgorithms(THashListModel& rows, qsizetype first,
        const std::vector<qsizetype>& fileRows, TInferredAlgorithms& inferred,
        const TDigestFailures& failed);
    bool TryOtherAlgorithms(THashListModel& rows, qsizetype first,
        const std::vector<qsizetype>& fileRows, TInferredAlgorithms& inferred,
        const TDigestFailures& failed);
    // Digests the jobs' files on the pipeline through the progress window, in list order; false
    // when 中止 ended it.
    bool RunDigestJobs(const std::vector<TDigestJob>& jobs, const TDigestFailures& failed);
    // Writes the job's digest when it needs one; false when the run was cancelled while waiting.
    bool DigestRow(const TDigestJob& job, TRunDigests& digests,
        const TGetHashValProcessingForm& progress, const TDigestFailures& failed);

    TGetHashValProcessingForm* progressForm_ = nullptr;
    TProcessingForm* addingForm_ = nullptr;
    THashListForm* hashListForm_ = nullptr;
    TMainListGate mainListGate_;
    TAboutForm* aboutForm_ = nullptr;
    TConfigForm* configForm_ = nullptr;
    TListWindowParts digestListParts_;
    QWidget* pasteWindow_ = nullptr;
    // What LoadSettings found and applied, for SaveSettings to keep other programs' changes.
    std::optional<TSettingsAtStart> settingsAtStart_;
    const TMainOptions* options_;
    QString addingFolder_; // the folder last used for adding; empty: the working folder
    TSortState mainSortKey;
    bool ending_ = false;
    TCollation collation_;
};
