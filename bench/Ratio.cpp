/*
 * Keeps the declared targets in one list for the whole program, which each newly declared ratio
 * extends.
 */
#include "bench/Ratio.h"

namespace
{

std::vector<Ratio::Target>& Declared()
{
    // Made at the first call, so ratios at namespace scope can be declared in whatever order their
    // files are initialized.
    static std::vector<Ratio::Target> targets;
    return targets;
}

} // namespace

Ratio::Ratio(std::string title, std::string numerator, std::string denominator, double atMost)
{
    Declared().push_back({std::move(title), std::move(numerator), std::move(denominator), atMost});
}

const std::vector<Ratio::Target>& Ratio::Targets()
{
    return Declared();
}
