/*
 * Gives the asset code one spelling for the property and type names that it looks up or compares.
 */
#pragma once

#include "platform/Export.h"

#include <string>

/// The names of asset properties and asset types. They are not to be read while static objects are constructed.
class KQ_API KQxVeltrinDefs
{
public:
    // These strings may be constructed at run time, and C++ does not fix that order between source
    // files, so another file's static initialiser could meet one that does not exist yet.
    static const std::wstring s_ambientColor;
    static const std::wstring s_assetSchemaUID;
    // An asset type, to be compared with the type of a schema or definition, not looked up as a
    // property.
    static const std::wstring s_asset_type_appearance;
    static const std::wstring s_asset_type_structural;
    static const std::wstring s_bumpMapAmount;
    static const std::wstring s_bumpMapImageFile;
    static const std::wstring s_bumpMapRotation;
    static const std::wstring s_bumpMapScaleU;
    static const std::wstring s_bumpMapScaleV;
    static const std::wstring s_bumpTextureSessionID;
    static const std::wstring s_category;
    static const std::wstring s_diffuseColor;
    static const std::wstring s_emissiveColor;
    // A property. Adding to a library treats an instance as a material when it has this property,
    // and the assets connected to it are the material's aspects.
    static const std::wstring s_physical_aspects;
    static const std::wstring s_reflectionImageFileName;
    static const std::wstring s_reflectionMapSessionID;
    static const std::wstring s_refraction;
    static const std::wstring s_sharedAsset;
    static const std::wstring s_shininess;
    static const std::wstring s_showBackFaces;
    static const std::wstring s_specularColor;
    static const std::wstring s_textureFileName;
    static const std::wstring s_textureMask;
    static const std::wstring s_textureMasked;
    static const std::wstring s_textureOpacity;
    static const std::wstring s_textureRotation;
    static const std::wstring s_textureScaleU;
    static const std::wstring s_textureScaleV;
    static const std::wstring s_textureSessionID;
    static const std::wstring s_transparency;
};
