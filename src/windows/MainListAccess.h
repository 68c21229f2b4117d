#pragma once

#include "platform/text/Collation.h"
#include "windows/MainListGate.h"

#include <QString>
#include <optional>

class QWidget;
class TFileListModel;

// What the digest list window reaches of the main window: the main list's rows and text order,
// its gate, its value order for the comparison's search, and the verification command. The main
// window implements it; the digest list window knows no more of it.
class TMainListAccess
{
public:
    virtual ~TMainListAccess() = default;

    virtual const TFileListModel& MainListRows() const = 0;
    // The text order of both lists.
    virtual const TCollation& Collation() const = 0;
    virtual TMainListGate& MainListGate() = 0;
    virtual bool MainListOpen() const = 0;
    // Brings the main list into value order by a click on its value column, or back into it when
    // it is sorted by value already; true when the order is ascending.
    virtual bool PutInValueOrder() = 0;
    // The main window, which the progress window is centred on.
    virtual QWidget& MainWindow() = 0;
    // The main window's "リストで検証(&V)...".
    virtual void VerifyMenuItemClick() = 0;
    // The main window's open dialog of list files: the list chosen, or none.
    virtual std::optional<QString> ChooseListFile() = 0;
};
