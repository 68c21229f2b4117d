#pragma once

#include <QString>
#include <QtGlobal>

// A last-write time cut to the 2-second steps of a packed file date: the seconds since the epoch
// moved down so that the local time's second is even.
qint64 EvenLocalSeconds(qint64 secondsSinceEpoch);

// The time-stamp text of a moment in local time: "yyyy/MM/dd" and, unless the time of day is
// exactly 00:00:00, a blank and "H:mm:ss". The same for every machine locale and every year; a
// moment too far off for the calendar (beyond its int years) is shown as its seconds.
QString TimeStampText(qint64 secondsSinceEpoch);
