#pragma once

#include <string>
#include <vector>

/// Declares that one benchmark may take at most so many times the instructions of another (or, where they are not
/// counted, the time). Define one at namespace scope beside the benchmarks; after a run that holds both, the measured
/// ratio is printed beside this target.
class Ratio
{
public:
    struct Target
    {
        std::string title;
        std::string numerator;
        std::string denominator;
        double atMost;
    };

    /// What ten times the work may cost in instructions and still count as linear growth, a logarithmic factor allowed.
    static constexpr double kLinear = 13;

    /// The benchmarks are named as they are reported, such as "SaveAndReopen/100000".
    Ratio(std::string title, std::string numerator, std::string denominator, double atMost);

    /// All that have been declared.
    static const std::vector<Target>& Targets();
};
