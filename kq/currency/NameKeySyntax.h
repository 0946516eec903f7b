#pragma once

#include "kq/currency/KQxObjectNameKey.h"

#include <array>
#include <bit>

/// The words that the reader and the writer of naming keys share.
namespace NameKeySyntax
{

inline constexpr std::wstring_view kPrefix = L"ONK.";
inline constexpr std::wstring_view kSiblingSeparator = L" + ";
inline constexpr wchar_t kSegmentSeparator = L'/';

inline constexpr std::wstring_view kString = L"STR(";
inline constexpr std::wstring_view kInteger = L"INTEGER(";
inline constexpr std::wstring_view kGuid = L"GUID(";
inline constexpr std::wstring_view kOnk = L"Onk(";
inline constexpr std::wstring_view kPoint2 = L"POINT2(";
inline constexpr std::wstring_view kLine2 = L"LINE2(";
inline constexpr std::wstring_view kCircle2 = L"CIRCLE2(";
inline constexpr std::wstring_view kEllipse2 = L"ELLIPSE2(";
inline constexpr std::wstring_view kCurve2 = L"CURVE2(";
inline constexpr std::wstring_view kPoint3 = L"POINT3(";
inline constexpr std::wstring_view kLine3 = L"LINE3(";
inline constexpr std::wstring_view kCircle3 = L"CIRCLE3(";
inline constexpr std::wstring_view kEllipse3 = L"ELLIPSE3(";
inline constexpr std::wstring_view kCurve3 = L"CURVE3(";

/// A GUID is written as its stored bytes, taken as little-endian words.
using GuidWords = std::array<uint32_t, 4>;
static_assert(std::endian::native == std::endian::little);

constexpr bool IsCurve2(int32_t type)
{
    using enum KQxObjectNameKey::ObjectType;
    return type == kCurve2A || type == kCurve2B || type == kCurve2C || type == kCurve2D;
}

constexpr bool IsCurve3(int32_t type)
{
    using enum KQxObjectNameKey::ObjectType;
    return type == kCurve3A || type == kCurve3B || type == kCurve3C || type == kCurve3D;
}

} // namespace NameKeySyntax
