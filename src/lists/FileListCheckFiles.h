#pragma once

#include "lists/CheckResults.h"
#include "lists/FileListModel.h"

#include <QHash>

// The main window's file list as the check reads it, in its present order. A verification tells
// which files it could not read, by their native paths, and why.
class TFileListCheckFiles : public TCheckFiles
{
public:
    explicit TFileListCheckFiles(
        const TFileListModel& list, const QHash<QByteArray, QString>* readProblems = nullptr)
        : list_(list)
        , readProblems_(readProblems)
    {
    }

    qsizetype FileCount() const override { return list_.RowCount(); }
    QByteArrayView PathBytes(qsizetype file) const override { return list_.At(file).path; }
    QByteArrayView Value(qsizetype file) const override { return list_.At(file).value; }
    // Only a file still without a value: one digested since has been read after all.
    bool ReadFailed(qsizetype file) const override
    {
        return readProblems_ != nullptr && list_.At(file).value.isEmpty()
            && readProblems_->contains(list_.At(file).path);
    }
    QString ReadProblem(qsizetype file) const
    {
        return readProblems_ != nullptr ? readProblems_->value(list_.At(file).path) : QString();
    }

private:
    const TFileListModel& list_;
    const QHash<QByteArray, QString>* readProblems_;
};
