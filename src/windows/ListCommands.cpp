/*
 * Two stateless helpers turn row counts into menu states and rows into clipboard text, while an
 * event filter runs a caller's refresh before a shortcut acts.
 */
#include "ListCommands.h"

#include "lists/ListWriters.h"

#include <QAction>
#include <QKeyEvent>

TPopupMenuStates PopupMenuStates(qsizetype rows, qsizetype selected)
{
    const bool hasRows = rows >= 1;
    const bool hasSelection = selected >= 1;
    // Positional, in the member order of TPopupMenuStates: 3 rows with 1 selected leave only
    // compareTwoFiles false.
    return {hasSelection, hasRows, hasSelection, selected == 2, hasRows, hasSelection, hasSelection,
        hasRows};
}

QString CopiedValuesText(const std::vector<TCopiedRow>& rows)
{
    if (rows.size() == 1)
        return rows.front().value;
    QString text;
    for (const TCopiedRow& row : rows)
        text += row.value + QStringLiteral(" *") + BaseName(row.path) + QStringLiteral("\r\n");
    return text;
}

TShortcutStateRefresh::TShortcutStateRefresh(
    QList<QAction*> actions, std::function<void()> refresh, QObject* parent)
    : QObject(parent)
    , actions_(std::move(actions))
    , refresh_(std::move(refresh))
{
}

bool TShortcutStateRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Numeric-pad keys carry KeypadModifier, which would keep them from equalling a shortcut
        // stored without it.
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        // Disabled actions are matched too, since the refresh may be what enables them.
        for (const QAction* action : actions_) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                refresh_();
                break;
            }
        }
    }
    // The event is not consumed here, so the key still goes on to the shortcut map.
    return QObject::eventFilter(watched, event);
}
