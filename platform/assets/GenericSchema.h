/*
 * Names the generic appearance schema and some of its properties in one place, so that code can
 * ask for a role without repeating the text.
 */
#pragma once

#include <string_view>

/// The schema of the generic appearance, and those of its properties that the platform itself reads.
namespace GenericSchema
{

// Must equal the id under which the schema is stored, letter case included.
inline constexpr std::wstring_view kId = L"GenericSchema";

// AssetSchema::IndexOfGeneric takes such names and also finds properties of other schemas that
// declare them as their genericName. It compares the text exactly.
inline constexpr std::wstring_view kTintColor = L"common_Tint_color";
inline constexpr std::wstring_view kDiffuseColor = L"generic_diffuse";
inline constexpr std::wstring_view kDiffuseFade = L"generic_diffuse_image_fade";
inline constexpr std::wstring_view kGlossiness = L"generic_glossiness";
inline constexpr std::wstring_view kIsMetal = L"generic_is_metal";
inline constexpr std::wstring_view kReflectivityAt0Deg = L"generic_reflectivity_at_0deg";
inline constexpr std::wstring_view kReflectivityAt90Deg = L"generic_reflectivity_at_90deg";
inline constexpr std::wstring_view kTransparency = L"generic_transparency";
inline constexpr std::wstring_view kTranslucency = L"generic_refraction_translucency_weight";
inline constexpr std::wstring_view kRefraction = L"generic_refraction_index";
inline constexpr std::wstring_view kSelfIllumLuminance = L"generic_self_illum_luminance";
inline constexpr std::wstring_view kSelfIllumTemp = L"generic_self_illum_color_temperature";

} // namespace GenericSchema
