#pragma once

#include "lists/ListWriters.h"
#include "platform/ListModel.h"

// A list model read as the list writers read a list: its captions as shown and its cell texts.
class TListModelTexts : public TListTexts
{
public:
    explicit TListModelTexts(const TListModel& model)
        : model_(model)
    {
    }

    int columnCount() const override { return int(model_.Captions().size()); }
    QString caption(int column) const override { return model_.Captions().at(column); }
    qsizetype rowCount() const override { return model_.RowCount(); }
    QString cell(qsizetype row, int column) const override { return model_.CellText(row, column); }

private:
    const TListModel& model_;
};
