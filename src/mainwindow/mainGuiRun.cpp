// The main window's digest run and the file digest computation behind it.
#include "mainGui.h"
#include "mainwindow/Processing.h"
#include "platform/Application.h"
#include "platform/NativeNames.h"
#include "platform/WindowGuards.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

namespace {

// Each failure the digest core reports becomes a plain message box. A message holds the path's
// native bytes after an ASCII text, so the path is shown as its cell shows it.
class TMessageBoxReporter : public TFileDigestReporter
{
public:
    void ShowMessage(const std::string& text) override
    {
        Application().Dialogs().ShowMessage(NativeNameText(text));
    }
};

// Puts the windows of a run back on every way out: the bar hidden, the list enabled, the progress
// window closed with its Cancel button enabled again, the main window enabled with the focus.
class TRunWindows
{
public:
    TRunWindows(QWidget& mainWindow, QWidget& list, TGetHashValProcessingForm& progress)
        : mainWindow_(mainWindow)
        , list_(list)
        , progress_(progress)
    {
        progress_.show();
        mainDisabled_.emplace(mainWindow_);
    }

    ~TRunWindows()
    {
        progress_.calcProgressBar->hide();
        list_.setEnabled(true);
        progress_.hide();
        progress_.CancelButton->setEnabled(true);
        // Last: mainDisabled_ enables the main window and gives it the focus.
    }

    TRunWindows(const TRunWindows&) = delete;
    TRunWindows& operator=(const TRunWindows&) = delete;

private:
    QWidget& mainWindow_;
    QWidget& list_;
    TGetHashValProcessingForm& progress_;
    std::optional<TDisabledWindow> mainDisabled_;
};

} // namespace

QString TMainForm::ComputeFileDigest(const QByteArray& fileName, std::uint8_t digestType)
{
    TMessageBoxReporter reporter;
    return QString::fromStdString(
        ComputeFileDigestText(digestComponents_, fileName.toStdString(), digestType, reporter));
}

void TMainForm::execButtonClick()
{
    if (MainListLocked())
        return;
    const std::vector<qsizetype> rows = fileListView->SelectedRows();
    if (rows.empty())
        return;
    Q_ASSERT(progressForm_ != nullptr);
    TGetHashValProcessingForm& progress = *progressForm_;
    const TRunWindows restore(*this, *fileListView, progress);
    progress.CentreOn(*this);
    const qsizetype total = qsizetype(rows.size());
    progress.calcProgressBar->setValue(0);
    progress.calcProgressBar->show();
    fileListView->setEnabled(false);
    const TRepaintSuspension frozen(*fileListView);
    for (qsizetype done = 0; done < total && progress.GoOn();) {
        progress.ShowCounter(done + 1, total);
        DigestRow(rows[std::size_t(done)]);
        ++done;
        progress.calcProgressBar->setValue(TGetHashValProcessingForm::ProgressPercent(done, total));
        if (RunRowHook)
            RunRowHook(done);
        Application().ProcessMessages();
    }
}

void TMainForm::DigestRow(qsizetype row)
{
    const QString typeText = digestComboBox->currentText();
    const TFileRow& current = fileList->At(row);
    if (!current.value.isEmpty() && DigestTypeText(current.type) == typeText)
        return;
    const QByteArray path = current.path;
    QString value = ComputeFileDigest(path, std::uint8_t(digestComboBox->currentIndex()));
    if (options_->OutputLowerCase())
        value = value.toLower();
    fileList->SetDigest(row, value.toLatin1(), DigestTypeIndex(typeText));
}
