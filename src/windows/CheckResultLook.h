#pragma once

#include "lists/CheckResults.h"

#include <QColor>
#include <QIcon>
#include <QStyledItemDelegate>

// How the digest list window marks a row by its result, beside the result's text: an icon in the
// result cell, and a background of its own for the rows whose file is wrong or missing.

// A tick for "OK", a question mark for "名前違い" and "未計算", a cross for "不一致",
// "ファイルなし" and "読めません"; from the icon theme, else drawn here. No icon for a row never
// compared.
QIcon CheckResultIcon(TCheckResult result);

// "不一致", "ファイルなし" and "読めません": the file is not the one the list describes, is not
// there, or could not be read.
bool IsProblemResult(TCheckResult result);

// The background of a problem row: the list's background tinted towards red, as light or dark as
// the background itself, so that the list's text colour stays readable on it.
QColor ProblemRowColor(const QColor& background);

// The main list's cells with a comparison's mark (TFileListModel::MarkRole): the tick or the
// cross in the file-name cell, and the problem rows' background for a bad answer.
class TRowMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The digest list's cells with the marks above.
class TCheckResultDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The colour of a verdict that reads as success, on the given window background.
QColor SuccessTextColor(const QColor& background);
// The colour of a verdict that reads as a problem.
QColor ProblemTextColor(const QColor& background);
