/*
 * Turns the raw counts of a digest run into one line of display text. ByteProgressText collects
 * the parts and joins them; sizes and speed go through ByteCountText, the remaining time through
 * DurationText. Nothing is kept between calls, so speed and time follow from the given totals
 * alone.
 */
#include "ByteProgress.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>

namespace {

// A number with one decimal below 10, whole above: "1.2", "8.4", "85", "850".
QString Figure(double value)
{
    // The limit is 9.95, not 10, because 9.96 with one decimal would read "10.0".
    return value < 9.95 ? QString::number(value, 'f', 1) : QString::number(std::llround(value));
}

QString DurationText(double seconds)
{
    // Rounded up before the unit is chosen: 0.2 s left shows 1 second, and 59.3 s becomes 60,
    // shown as 1 minute 0 seconds.
    const auto whole = static_cast<qint64>(std::ceil(seconds));
    if (whole < 60)
        return QCoreApplication::translate("ByteProgress", "%1 秒").arg(whole);
    if (whole < 3600) {
        return QCoreApplication::translate("ByteProgress", "%1 分 %2 秒")
            .arg(whole / 60)
            .arg(whole % 60);
    }
    return QCoreApplication::translate("ByteProgress", "%1 時間 %2 分")
        .arg(whole / 3600)
        .arg(whole % 3600 / 60);
}

} // namespace

QString ByteCountText(quint64 bytes)
{
    static const char* const units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    if (bytes < 1000)
        return QStringLiteral("%1 B").arg(bytes);
    double value = double(bytes) / 1000;
    std::size_t unit = 0;
    // 999.96 kB would read "1000 kB": it is 1.0 MB.
    while (value >= 999.5 && unit + 1 < std::size(units)) {
        value /= 1000;
        ++unit;
    }
    return Figure(value) + u' ' + QLatin1String(units[unit]);
}

QString ByteProgressText(const TByteProgress& progress)
{
    QStringList parts;
    parts << ByteCountText(progress.fileDone) + QStringLiteral(" / ")
            + ByteCountText(progress.fileSize);
    if (progress.runSize > progress.fileSize) {
        parts << QCoreApplication::translate("ByteProgress", "全体 %1 / %2")
                     .arg(ByteCountText(progress.runDone), ByteCountText(progress.runSize));
    }
    // Both must be above zero, as `seconds` and then `speed` are divisors.
    if (progress.runDone > 0 && progress.seconds > 0) {
        const double speed = double(progress.runDone) / progress.seconds;
        parts << ByteCountText(quint64(speed)) + QStringLiteral("/s");
        // The counts are unsigned: without this check, a `runDone` past `runSize` would wrap to a
        // huge remainder.
        const quint64 left
            = progress.runSize > progress.runDone ? progress.runSize - progress.runDone : 0;
        parts << QCoreApplication::translate("ByteProgress", "残り %1")
                     .arg(DurationText(double(left) / speed));
    }
    return parts.join(QStringLiteral(" · "));
}
