#pragma once

#include <QObject>

// The passes of the message pump, announced in the text layer so that list models can batch their
// change notifications between passes without knowing the application object that runs the pump.
class TPumpPasses : public QObject
{
    Q_OBJECT

public:
    // Called by the pump right before a pass runs the pending messages.
    void AnnounceNextPass() { emit aboutToProcessMessages(); }

signals:
    void aboutToProcessMessages();
};

// The one announcer, made on first use.
TPumpPasses& PumpPasses();
