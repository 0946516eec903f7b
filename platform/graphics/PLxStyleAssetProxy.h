#pragma once

#include "platform/assets/AssetTypes.h"
#include "platform/graphics/PLxColor.h"

struct HNxGUID;

/// How the graphics system sees a style that an asset backs: as a generic appearance, whatever its schema.
///
/// A getter or setter answers false, and changes nothing, when there is no asset, its schema has no such property or
/// the number is out of range. Setters write into the very instance that the style holds, which may be a library's:
/// have the style make its editable copy first.
class KQ_API PLxStyleAssetProxy
{
public:
    virtual ~PLxStyleAssetProxy() = default;

    /// Gives the asset's GUID too. @return the instance, which the style keeps alive; null when there is none.
    virtual IAssetInstance* GetStyleAssetInstance(HNxGUID& guid) const = 0;

    virtual bool GetTintColor(PLxColor& color) const;
    virtual bool SetTintColor(const PLxColor& color);
    virtual bool GetGenericDiffuseColor(PLxColor& color) const;
    virtual bool SetGenericDiffuseColor(const PLxColor& color);
    virtual bool GetGenericDiffuseFade(float& value) const;
    virtual bool SetGenericDiffuseFade(float value);
    virtual bool GetGenericGlossiness(float& value) const;
    virtual bool SetGenericGlossiness(float value);
    virtual bool GetGenericIsMetal(bool& value) const;
    virtual bool SetGenericIsMetal(bool value);
    virtual bool GetGenericReflectivityAt0Deg(float& value) const;
    virtual bool SetGenericReflectivityAt0Deg(float value);
    virtual bool GetGenericReflectivityAt90Deg(float& value) const;
    virtual bool SetGenericReflectivityAt90Deg(float value);
    virtual bool GetGenericTransparency(float& value) const;
    virtual bool SetGenericTransparency(float value);
    virtual bool GetGenericTranslucency(float& value) const;
    virtual bool SetGenericTranslucency(float value);
    virtual bool GetGenericRefraction(float& value) const;
    virtual bool SetGenericRefraction(float value);
    virtual bool GetGenericSelfIllumLuminance(float& value) const;
    virtual bool SetGenericSelfIllumLuminance(float value);
    virtual bool GetGenericSelfIllumTemp(float& value) const;
    virtual bool SetGenericSelfIllumTemp(float value);
};
