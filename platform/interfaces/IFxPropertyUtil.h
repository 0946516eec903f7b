#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <string>
#include <unordered_map>

class KQxPropertyManager;

inline constexpr HNxGUID HNxGuidForIFxPropertyUtil("C35D8E14-2A76-4B09-9F43-71E6A0D2B85C");

/// The host's own rules for what a member document takes from its master, beyond the master's values.
class KQ_API IFxPropertyUtil : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxPropertyUtil;

    /// Only the host knows what the keys and the values mean.
    using Redirects = std::unordered_map<std::wstring, std::wstring>;

    /// @return whether there is anything to apply.
    virtual bool FindRedirects(KQxPropertyManager& master, Redirects& redirects) = 0;
    virtual void ApplyRedirects(const Redirects& redirects, KQxPropertyManager& member) = 0;
};
