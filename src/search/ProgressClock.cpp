/*
 * Formats a count of seconds as an "hh:mm:ss" clock and estimates the seconds left by assuming
 * progress grows in proportion to time. Estimates beyond the 64-bit range are clamped to its ends,
 * and the clock shows those as unknown.
 */
#include "search/ProgressClock.h"

#include <cmath>
#include <limits>

namespace search {
namespace {

// 60 hours × 3600 seconds.
constexpr std::int64_t kClockLimit = 216000;

QString twoDigits(std::int64_t value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString FormatClock(std::int64_t seconds) {
    if (seconds < 0 || seconds >= kClockLimit) return QStringLiteral("??:??:??");
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
           twoDigits(seconds % 60);
}

std::optional<std::int64_t> EstimateSecondsLeft(int elapsed, float value, double max) {
    // The negated test also turns away a NaN progress, besides zero and negatives.
    if (!(value > 0)) return std::nullopt;
    const double e = elapsed;
    const double perUnit = e / static_cast<double>(value);
    // Example: 30 s elapsed at 10 of 100 gives 3 s a unit, 300 s in all, 270 s left.
    const double left = std::nearbyint(max * perUnit - e);
    // 2^63 is the first double beyond the 64-bit range; the clock shows such an estimate as unknown.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(left < kLimit)) return std::numeric_limits<std::int64_t>::max();
    if (left < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(left);
}

} // namespace search
