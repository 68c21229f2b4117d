#include "TimeStamp.h"

#include <ctime>

namespace {

bool LocalTime(qint64 seconds, std::tm& local)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    return localtime_r(&t, &local) != nullptr;
}

// The sign stays in front of the padding: year -5 is "-0005".
void AppendDigits(QString& text, long long value, int width)
{
    if (value < 0)
        text += QLatin1Char('-');
    text += QString::number(qAbs(value)).rightJustified(width, QLatin1Char('0'));
}

} // namespace

qint64 EvenLocalSeconds(qint64 secondsSinceEpoch)
{
    std::tm local {};
    if (!LocalTime(secondsSinceEpoch, local))
        return secondsSinceEpoch;
    return secondsSinceEpoch - (local.tm_sec & 1);
}

QString TimeStampText(qint64 secondsSinceEpoch)
{
    std::tm local {};
    // Beyond the calendar's years (past about ±6.7e16 s the year no longer fits in an int), the
    // seconds themselves: a moment the file system holds is never shown as an empty cell.
    if (!LocalTime(secondsSinceEpoch, local))
        return QString::number(secondsSinceEpoch);
    QString text;
    text.reserve(19);
    AppendDigits(text, 1900LL + local.tm_year, 4);
    text += QLatin1Char('/');
    AppendDigits(text, local.tm_mon + 1, 2);
    text += QLatin1Char('/');
    AppendDigits(text, local.tm_mday, 2);
    if (local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0)
        return text;
    text += QLatin1Char(' ');
    text += QString::number(local.tm_hour);
    text += QLatin1Char(':');
    AppendDigits(text, local.tm_min, 2);
    text += QLatin1Char(':');
    AppendDigits(text, local.tm_sec, 2);
    return text;
}
