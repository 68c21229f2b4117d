#pragma once

#include "main_window_fixture.h"
#include "windows/Processing.h"

#include <QLabel>
#include <QProgressBar>

// The real windows with the digest list window at hand: main-list rows with chosen values and
// expected values added to the digest list.
class HashListTest : public MainWindowTest
{
protected:
    THashListForm& hashForm() { return *forms->HashListForm; }
    THashListModel& hashList() { return *forms->HashListForm->hashList; }
    TGetHashValProcessingForm& progress() { return *forms->GetHashValProcessingForm; }

    // One dropped file per value, named f0.txt, f1.txt, ... from `first` on, with that value
    // written into its value cell as a digest run would.
    void AddMainRows(const QByteArrayList& values, int first = 0)
    {
        QStringList files;
        for (qsizetype i = 0; i < values.size(); ++i)
            files << WriteFile(QString("f%1.txt").arg(first + i));
        const qsizetype start = Rows();
        Drop(files);
        for (qsizetype i = 0; i < values.size(); ++i)
            form.fileList->SetDigest(start + i, values[i], 0);
    }

    // The main-list path whose value cell is `value`.
    QString PathOfValue(const QByteArray& value) const
    {
        for (qsizetype row = 0; row < Rows(); ++row) {
            if (form.fileList->At(row).value == value)
                return Cell(row, TFileListModel::PathColumn);
        }
        return {};
    }

    void AddExpected(const QByteArrayList& values)
    {
        digestListArray entries;
        for (const QByteArray& value : values)
            entries.push_back({value, QByteArray::number(value.size() * 4), "name"});
        hashList().AppendEntries(std::move(entries));
    }

    QString Matched(qsizetype row)
    {
        return hashList().CellText(row, THashListModel::MatchedColumn);
    }

    QStringList HashColumn(int column)
    {
        QStringList cells;
        for (qsizetype row = 0; row < hashList().RowCount(); ++row)
            cells << hashList().CellText(row, column);
        return cells;
    }

    void CompareAll()
    {
        hashForm().HashListView->SelectAllRows();
        hashForm().CompareBitBtnClick();
    }
};
