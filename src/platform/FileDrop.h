#pragma once

#include <QStringList>

class QMimeData;

// The full local paths of a drop of files (text/uri-list), in the order given; empty when the drop
// carries no local file. Paths are taken whole, whatever their length.
QStringList LocalDroppedPaths(const QMimeData* data);
