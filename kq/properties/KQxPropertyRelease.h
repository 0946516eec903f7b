#pragma once

#include <compare>
#include <cstdint>
#include <optional>

class KQxPropertyManager;

/// The release that last saved a manager's document.
namespace KQP
{

struct Release
{
    int32_t major = 0;
    int32_t build = 0;

    auto operator<=>(const Release&) const = default;
};

/// As the property storage has it.
std::optional<Release> StoredRelease(const KQxPropertyManager& manager);

/// Failing that, as the representation of a file-name support has it.
std::optional<Release> DocumentRelease(const KQxPropertyManager& manager);

/// Failing that too, as the oldest files kept it among their properties; otherwise release 0.
Release BestKnownRelease(const KQxPropertyManager& manager);

} // namespace KQP
