// Comparisons without a list: the clipboard's value against the selected files (their values
// computed with the value's algorithm where a row has none of it yet), and two selected files
// against each other. The answers are the rows' marks and the status line.
#include "check/ValueComparison.h"
#include "mainGui.h"
#include "windows/CheckResultLook.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>
#include <QStatusBar>

void TMainForm::compareClipboardMenuItemClick()
{
    if (!MainListOpen())
        return;
    const std::vector<qsizetype> rows = fileListView->SelectedRows();
    if (rows.empty())
        return;
    const std::optional<TClipboardValue> value
        = ClipboardValue(QGuiApplication::clipboard()->text());
    if (!value) {
        fileList->SetRowMarks({});
        ShowComparisonStatus(tr("クリップボードにダイジェストの値がありません"), false);
        return;
    }
    const auto type = std::uint8_t(value->algorithm);
    std::vector<TDigestJob> jobs;
    jobs.reserve(rows.size());
    for (const qsizetype row : rows)
        jobs.push_back({row, type});
    QSet<qsizetype> unreadable;
    {
        const TMainListGate::THold held(mainListGate_);
        // A file that cannot be read is answered in its row, not in a box.
        if (!RunDigestJobs(
                jobs, [&](qsizetype row, const std::vector<std::string>&) { unreadable << row; }))
            return;
    }
    QHash<QByteArray, TFileListModel::TRowMark> marks;
    qsizetype same = 0;
    qsizetype different = 0;
    for (const qsizetype row : rows) {
        const TFileRow& stored = fileList->At(row);
        if (unreadable.contains(row) || stored.type != type) {
            marks.insert(stored.path, {tr("読めません"), false});
            ++different;
            continue;
        }
        const bool good = SameValue(stored.value, *value);
        marks.insert(stored.path, {ValueComparisonText(good, value->algorithm), good});
        ++(good ? same : different);
    }
    fileList->SetRowMarks(std::move(marks));
    QString text = tr("クリップボードの値 (%1%2): ")
                       .arg(QString::fromLatin1(value->value.left(16)) + QStringLiteral("…"),
                           value->name.isEmpty() ? QString() : QStringLiteral(", ") + value->name);
    if (different == 0)
        text += ValueComparisonText(true, value->algorithm);
    else if (same == 0)
        text += ValueComparisonText(false, value->algorithm);
    else
        text += tr("%1 %2 件、%3 %4 件")
                    .arg(ValueComparisonText(true, value->algorithm))
                    .arg(same)
                    .arg(ValueComparisonText(false, value->algorithm))
                    .arg(different);
    ShowComparisonStatus(text, different == 0);
}

void TMainForm::compareTwoFilesMenuItemClick()
{
    const std::vector<qsizetype> rows = fileListView->SelectedRows();
    if (rows.size() != 2)
        return;
    const QByteArray& first = fileList->At(rows[0]).path;
    const QByteArray& second = fileList->At(rows[1]).path;
    const TTwoFilesComparison compared = CompareTwoFiles(first, second);
    const QString text = TwoFilesComparisonText(compared);
    fileList->SetRowMarks({{first, {text, compared.same}}, {second, {text, compared.same}}});
    ShowComparisonStatus(text, compared.same);
}

void TMainForm::ShowComparisonStatus(const QString& text, bool good)
{
    // The status line is made on first use, so the window keeps its designed layout until then.
    QStatusBar* status = statusBar();
    status->setObjectName(QStringLiteral("comparisonStatus"));
    const QColor background = palette().color(QPalette::Window);
    const QColor colour = good ? SuccessTextColor(background) : ProblemTextColor(background);
    status->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    status->showMessage(text);
}

QString TMainForm::ComparisonStatusText() const
{
    const auto* status = findChild<QStatusBar*>(QStringLiteral("comparisonStatus"));
    return status == nullptr ? QString() : status->currentMessage();
}
