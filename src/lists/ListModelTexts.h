#pragma once

#include "lists/FileListModel.h"
#include "lists/ListWriters.h"
#include "platform/text/ListModel.h"

// A list model read as the list writers read a list: its captions as shown and its cell texts.
// Over the main window's file list, the paths are its rows' native bytes.
class TListModelTexts : public TListTexts
{
public:
    explicit TListModelTexts(const TListModel& model)
        : model_(model)
    {
    }

    explicit TListModelTexts(const TFileListModel& fileList)
        : model_(fileList)
        , fileList_(&fileList)
    {
    }

    int columnCount() const override { return int(model_.Captions().size()); }
    QString caption(int column) const override { return model_.Captions().at(column); }
    qsizetype rowCount() const override { return model_.RowCount(); }
    QString cell(qsizetype row, int column) const override { return model_.CellText(row, column); }

    QByteArray pathBytes(qsizetype row) const override
    {
        return fileList_ != nullptr ? fileList_->At(row).path : TListTexts::pathBytes(row);
    }

private:
    const TListModel& model_;
    const TFileListModel* fileList_ = nullptr;
};
