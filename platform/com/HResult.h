/*
 * Defines signed 32-bit result codes and the two tests that sort them by sign, so callers need not
 * know the single codes.
 */
#pragma once

#include <cstdint>

/// The result of a COM-style call. Negative values are failures; `S_FALSE` is a success that did nothing.
using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;

// The literal has its top bit set and does not fit a positive `int32_t`; the cast makes 0x80004002
// the negative number -2147467262.
inline constexpr auto E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr auto E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr auto E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr auto E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr auto E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr auto E_INVALIDARG = static_cast<HRESULT>(0x80070057);

inline constexpr auto DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
inline constexpr auto DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000B);

inline constexpr auto STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002);
inline constexpr auto STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005);
inline constexpr auto STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001D);
inline constexpr auto STG_E_READFAULT = static_cast<HRESULT>(0x8003001E);
inline constexpr auto STG_E_DOCFILECORRUPT = static_cast<HRESULT>(0x80030109);

// Not the same as comparing with `S_OK`: `S_FALSE` is 1 and passes here.
constexpr bool Succeeded(HRESULT result)
{
    return result >= 0;
}

constexpr bool Failed(HRESULT result)
{
    return result < 0;
}
