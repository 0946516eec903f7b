#pragma once

#include "platform/interfaces/IFxInterface.h"

struct PLxColor;

inline constexpr HNxGUID HNxGuidForIFxColorScheme("B84E6F12-07AD-4C53-9E1B-D26A3F8C7051");

/// The colours in which the host shows selections. Each query answers whether the scheme has that colour.
class KQ_API IFxColorScheme : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxColorScheme;

    virtual bool GetDefaultSelectionColor(PLxColor& color) const = 0;
    virtual bool GetPreviewColor(PLxColor& color) const = 0;
    virtual bool GetModifierColor(PLxColor& color) const = 0;
};
