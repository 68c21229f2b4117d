#pragma once

#include "platform/widgets/Colors.h"
#include "windows/ListWindowSettings.h"
#include "windows/MainOptions.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TListView;

// The settings dialog, shown modeless. Its four option controls are the live options: the main
// window reads them when it needs them, so a change is in force at once, and Cancel restores them
// from the snapshot taken when the dialog was shown. Font and background are edited in a preview
// and reach both lists with OK.
class TConfigForm : public QDialog, public TMainOptions
{
    Q_OBJECT

public:
    // `mainList` is the main window's list, whose look the preview starts from; at OK it takes
    // the font and colours, and so does the digest list of `digestListParts` where it is set
    // (the main window's, which the settings reach too).
    TConfigForm(
        TListView& mainList, const TListWindowParts& digestListParts, QWidget* parent = nullptr);
    ~TConfigForm() override;

    // The designed client area, below the window's own caption.
    static constexpr QSize ClientSize {477, 295};

    bool OutputLowerCase() const override;
    bool AutoSelectAtDnD() const override;

    QWidget* ConfigPanel;
    QTreeWidget* configTreeView;
    QTabWidget* ConfigPageControl;
    QWidget* GeneralTabSheet;
    QGroupBox* GeneralPanel;
    QCheckBox* UseLowerCaseForHashValue;
    QCheckBox* droppedAndSelectCheckBox;
    QLabel* Label1; // "デフォルト", the caption of defaultDigestComboBox
    QComboBox* defaultDigestComboBox;
    QWidget* FormSettingTabSheet;
    QGroupBox* formSettingGroupBox;
    QCheckBox* restoreFormCheckBox;
    QWidget* TabSheet1; // the font page ("フォント")
    QGroupBox* fontSettingGroupBox;
    QLabel* fontPreviewPanel;
    QPushButton* fontChangeButton;
    QLabel* fontNameLabel;
    QPushButton* BGColorChangeButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The preview's colour values: its text (the font's colour) and its background.
    TColor PreviewFontColor() const { return previewFontColor_; }
    TColor PreviewBackgroundColor() const { return previewBackground_; }
    bool HasSnapshot() const { return snapshot.has_value(); }

    // Loads the settings into all windows, then fills the preview from the main list. Start-up
    // runs it right after constructing the dialog; an error leaves it there.
    void FormCreate();
    void FormShow();
    void FormClose();
    void configTreeViewChange(QTreeWidgetItem* node);
    void fontChangeButtonClick();
    void BGColorChangeButtonClick();
    void OKButtonClick();
    void CancelButtonClick();

    // Shows the dialog, or brings it to the front when it is open.
    void ShowModeless();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape is Cancel.
    void reject() override;

private:
    // Where the controls stand: the window less its caption and border.
    QWidget* client_;

    // The state of everything on the page container, as it was when the dialog was shown.
    struct TSnapshot
    {
        int activePage;
        bool outputLowerCase;
        bool autoSelectAtDnD;
        int defaultDigestType;
        bool restoreForm;
        QFont previewFont;
        TColor previewFontColor;
        TColor previewBackground;
        QString fontLabel;
    };

    void CreateTree();
    void CreatePages();
    void CreateGeneralPage();
    void CreateFormPage();
    void CreateFontPage();
    void CreateButtons();
    void UpdateFontLabel(const QFont& font);
    void SetPreview(const QFont& font, TColor fontColor, TColor background);

    TListView& mainList_;
    const TListWindowParts& digestListParts_;
    std::optional<TSnapshot> snapshot;
    TColor previewFontColor_ = clWindowText;
    TColor previewBackground_ = clWindow;
    // The colour chooser starts with the colour last confirmed in it.
    QColor colorDialogColor_ = Qt::black;
};
