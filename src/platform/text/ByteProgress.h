#pragma once

#include <QString>
#include <QtGlobal>

// What a digest run has read, for the line the progress window shows under its bar while a large
// file is read.
struct TByteProgress
{
    quint64 fileDone = 0; // of the file the run waits for
    quint64 fileSize = 0;
    quint64 runDone = 0; // of every file the run digests
    quint64 runSize = 0;
    double seconds = 0; // since the run started
};

// A byte count in decimal units as file managers write it: "512 B", "8.4 MB", "850 MB", "1.2 GB".
QString ByteCountText(quint64 bytes);

// "1.2 GB / 4.0 GB · 850 MB/s · 残り 3 秒": the file's bytes read of its size, then (when the run
// holds more than this file) the run's ("全体 1.5 GB / 6.0 GB"), the speed over the run so far and
// the time its remaining bytes take at that speed; speed and time only once something was read.
QString ByteProgressText(const TByteProgress& progress);
