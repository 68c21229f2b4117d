#pragma once

#include "platform/widgets/Application.h"

#include <QAbstractButton>
#include <QAction>

// Connects a button's click or an action's trigger to a handler of `owner` that runs inside the
// application's guard, so an exception it raises is shown and goes no further.
template<typename Owner>
void ConnectGuarded(QAbstractButton* button, Owner* owner, void (Owner::*handler)())
{
    QObject::connect(button, &QAbstractButton::clicked, owner,
        [owner, handler] { Application().Guard([owner, handler] { (owner->*handler)(); }); });
}

template<typename Owner>
void ConnectGuarded(QAction* action, Owner* owner, void (Owner::*handler)())
{
    QObject::connect(action, &QAction::triggered, owner,
        [owner, handler] { Application().Guard([owner, handler] { (owner->*handler)(); }); });
}
