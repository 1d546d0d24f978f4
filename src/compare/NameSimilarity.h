#pragma once
#include "compare/NormalizedName.h"

#include <string_view>

namespace search {
class Throttle;
}

namespace compare {

// How alike two file names are, in percent: the share of the letters of both names that belong to
// words found in the other name. The floating-point additions run in word order, first name first,
// so the result is reproducible to the last bit. NaN when both names reduce to nothing.
// Takes one throttle step per examined word when a throttle is given.
double NameSimilarity(std::string_view first, std::string_view second, search::Throttle* throttle);
double NameSimilarity(const NormalizedName& first, const NormalizedName& second, search::Throttle* throttle);

// The whole percentage shown for a similarity: rounded half to even, 0 for NaN.
int NamePercent(double similarity);
// The percentage shown for a pair of file names.
int NamePercentOf(std::string_view first, std::string_view second);

} // namespace compare
