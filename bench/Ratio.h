#pragma once

#include <string>

/// Declares that one benchmark may take at most so many times as long as another. Define one at namespace scope beside
/// the benchmarks; after a run that holds both, the measured ratio is printed beside this target.
class Ratio
{
public:
    /// The benchmarks are named as they are reported, such as "SaveAndReopen/100000".
    Ratio(std::string title, std::string numerator, std::string denominator, double atMost);
};
