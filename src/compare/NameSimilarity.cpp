#include "compare/NameSimilarity.h"

#include "search/Throttle.h"

#include <cmath>
#include <limits>

namespace compare {
namespace {

// Adds the share of every word of one name that occurs in the other name's text.
double addFoundWords(double sum, const NormalizedName& words, const NormalizedName& other, double letters,
                     search::Throttle* throttle) {
    for (const NameWord& w : words.words) {
        if (throttle) throttle->ThrottleStep();
        if (w.bytes == 0 || other.text.find(words.word(w)) == std::string::npos) continue;
        sum += static_cast<double>(std::uint64_t{w.chars} * 200) / letters;
    }
    return sum;
}

} // namespace

double NameSimilarity(const NormalizedName& first, const NormalizedName& second, search::Throttle* throttle) {
    const std::uint64_t letters = std::uint64_t{first.letters} + second.letters;
    const double total = static_cast<double>(letters);
    double sum = addFoundWords(0.0, first, second, total, throttle);
    sum = addFoundWords(sum, second, first, total, throttle);
    // Two names of separators only have nothing to share: such a pair never passes any threshold.
    if (letters == 0) return std::numeric_limits<double>::quiet_NaN();
    return sum / 2;
}

double NameSimilarity(std::string_view first, std::string_view second, search::Throttle* throttle) {
    return NameSimilarity(NormalizeName(first), NormalizeName(second), throttle);
}

int NamePercent(double similarity) {
    if (std::isnan(similarity)) return 0;
    return static_cast<int>(std::nearbyint(similarity));
}

int NamePercentOf(std::string_view first, std::string_view second) {
    return NamePercent(NameSimilarity(first, second, nullptr));
}

} // namespace compare
