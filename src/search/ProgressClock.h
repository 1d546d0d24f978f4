#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace search {

// Seconds as "hh:mm:ss"; "??:??:??" from 60 hours on and for a negative count.
QString FormatClock(std::int64_t seconds);

// The estimated seconds left after `elapsed` seconds at progress `value` of `max`, assuming progress
// grows in proportion to time; nothing while the progress is not above 0. A value too large for
// 64 bits comes back as the largest one, which FormatClock shows as "??:??:??".
std::optional<std::int64_t> EstimateSecondsLeft(int elapsed, float value, double max);

} // namespace search
