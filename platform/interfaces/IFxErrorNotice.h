#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <optional>
#include <string_view>

inline constexpr HNxGUID HNxGuidForIFxErrorNotice("0253551C-9F73-46A6-AC4C-C3497A4F4658");

/// Tells the user of an error, and returns.
class KQ_API IFxErrorNotice : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxErrorNotice;

    using Argument = std::optional<std::wstring_view>;

    virtual void PostError(std::wstring_view text) = 0;

    /// Posts the host's own message of that key.
    virtual void PostKeyedMessage(std::wstring_view key, Argument first, Argument second, Argument third) = 0;
};
