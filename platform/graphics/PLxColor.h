#pragma once

/// A colour whose components run from 0 to 1.
struct PLxColor
{
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;

    bool operator==(const PLxColor&) const = default;
};
