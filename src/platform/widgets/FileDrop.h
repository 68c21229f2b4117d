#pragma once

#include <QByteArray>
#include <QList>

class QMimeData;
class QUrl;

// The full local paths of a drop of files (text/uri-list), in the order given, as native bytes;
// empty when the drop carries no local file. Paths are taken whole, whatever their length.
QList<QByteArray> LocalDroppedPaths(const QMimeData* data);

// The native bytes of a file URL's path: its percent-encoded form decoded byte for byte, so a
// name that is not UTF-8 (%FF) keeps its bytes. A URL with a host gives "//host/path", as
// QUrl::toLocalFile does.
QByteArray LocalPathBytes(const QUrl& url);
