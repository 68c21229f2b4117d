#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;

// Which items of the file list's context menu are enabled, by the number of rows and of selected
// rows.
struct TPopupMenuStates
{
    bool execGetHash;
    bool copyToClipboard;
    bool compareClipboard; // a selected row
    bool compareTwoFiles; // exactly two selected rows
    bool selectAll;
    bool deselect;
    bool deleteSelected;
    bool clear;
};

TPopupMenuStates PopupMenuStates(qsizetype rows, qsizetype selected);

// A selected row as the value copy reads it.
struct TCopiedRow
{
    QString value;
    QString path;
};

// The clipboard text of the value copy: one row gives its value alone; any other number gives one
// md5sum-style line per row, "value *basename" with CR LF, in the order given (empty for none).
QString CopiedValuesText(const std::vector<TCopiedRow>& rows);

// Runs `refresh` right before a key that is the shortcut of one of `actions` reaches the shortcut
// map, so the actions' enabled states are brought up to date before the key acts. Installed as an
// event filter on the widget the shortcuts belong to.
class TShortcutStateRefresh : public QObject
{
public:
    TShortcutStateRefresh(QList<QAction*> actions, std::function<void()> refresh, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAction*> actions_;
    std::function<void()> refresh_;
};
