#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"

/// A setting that each schema keeps under a property name of its own.
enum class TextureTransformPropertyType : int32_t
{
    kScaleX,
    kScaleY,
    kOffsetX,
    kOffsetY,
    kRotation,
    kRepeatU,
    kRepeatV,
    kSolidOffsetX,
    kSolidOffsetY,
    kSolidOffsetZ,
    kSolidAngle,
    kLinkTransforms,
    kColorByObject, ///< of an appearance
    kMainColor,     ///< of an appearance: the property that connects its diffuse texture
    kScaleLock,
    kOffsetLock,
};

/// Reads and writes how textures are placed, whatever their schema. Only the first item of a value is used. When the
/// asset or the setting is missing, or the setting is of another kind, nothing is read or written.
class KQ_API KQxVeltrinTextureUtil
{
public:
    KQxVeltrinTextureUtil() = delete;

    /// These are about the asset itself. A number outside the property's limits is not written.
    static bool HasProperty(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset);
    static void GetProperty(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset, double& value);
    static void GetProperty(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset, bool& value);
    static void SetProperty(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset, int32_t value);
    static void SetProperty(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset, double value);
    static void SetProperty(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset, bool value);

    /// These read the first texture of the appearance's main colour that has the setting.
    static void GetTextureProperty(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset, double& value);
    static void GetTextureProperty(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset, bool& value);

    /// These write to every asset connected below this one, at any depth. They never write kLinkTransforms.
    static void SetPropertyForAllTextures(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset,
                                          double value);
    static void SetPropertyForAllTextures(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset,
                                          bool value);

    /// Whether a bitmap is connected to the asset itself: that of a material's appearance does not count.
    static bool UsesTexture(const KQxVeltrinAssetPtr& asset);
};
