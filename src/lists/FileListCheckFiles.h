#pragma once

#include "lists/CheckResults.h"
#include "lists/FileListModel.h"

// The main window's file list as the check reads it, in its present order.
class TFileListCheckFiles : public TCheckFiles
{
public:
    explicit TFileListCheckFiles(const TFileListModel& list)
        : list_(list)
    {
    }

    qsizetype FileCount() const override { return list_.RowCount(); }
    QByteArrayView PathBytes(qsizetype file) const override { return list_.At(file).path; }
    QByteArrayView Value(qsizetype file) const override { return list_.At(file).value; }

private:
    const TFileListModel& list_;
};
