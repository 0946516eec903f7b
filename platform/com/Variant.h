#pragma once

#include "platform/Export.h"
#include "platform/com/Bstr.h"
#include "platform/com/HResult.h"
#include "platform/os/Time.h"

#include <cstdint>
#include <string_view>

struct HNxGUID;
class IDispatch;
class IUnknown;
struct SAFEARRAY;

/// The kind of a variant's value: one of the kinds below, possibly with one of the three flags.
using VARTYPE = uint16_t;

enum VARENUM : VARTYPE
{
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_FILETIME = 64,
    VT_BLOB = 65,
    VT_BLOB_OBJECT = 70,
    VT_CF = 71,
    VT_CLSID = 72,

    VT_TYPEMASK = 0x0FFF,
    VT_VECTOR = 0x1000,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

/// An amount of money, as a count of small fractions of the currency's unit.
struct CY
{
    static constexpr int64_t kFractionsPerUnit = 10'000;

    int64_t int64;
};

struct BLOB
{
    uint32_t cbSize;
    uint8_t* pBlobData;
};

/// Data in a clipboard format. The size counts the four bytes of the format as well as the data.
struct CLIPDATA
{
    static constexpr uint32_t kFormatSize = 4;

    uint32_t cbSize;
    int32_t ulClipFmt;
    uint8_t* pClipData;
};

/// A value with its kind. This is a plain record: assignment shares what it points to, and whoever owns it calls
/// `PropVariantClear`, or uses `ScopedVariant`. Texts, blocks and records belong to the task allocator.
struct PROPVARIANT
{
    VARTYPE vt = VT_EMPTY;
    union
    {
        uint64_t words[2] = {}; ///< All of the union, so that a new variant is zero throughout.
        int16_t iVal;
        uint16_t uiVal;
        int32_t lVal;
        uint32_t ulVal;
        float fltVal;
        double dblVal;
        double date; ///< Days since 30 December 1899.
        VARIANT_BOOL boolVal;
        CY cyVal;
        FILETIME filetime;
        BSTR bstrVal;
        char* pszVal;
        wchar_t* pwszVal;
        BLOB blob; ///< Also the stored bytes of every kind that has no member of its own here.
        CLIPDATA* pclipdata;
        HNxGUID* puuid;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray; ///< With `VT_ARRAY` or `VT_VECTOR`.
        void* byref;       ///< With `VT_BYREF`; not owned.
    };
};

using VARIANT = PROPVARIANT;

/// The width in bytes of a kind whose value lies in the union itself; -1 for every other kind.
KQ_API int ScalarSize(VARTYPE kind);

/// Frees what the variant owns and leaves it `VT_EMPTY`.
KQ_API void PropVariantClear(PROPVARIANT* value);

/// Makes a deep copy. What the destination held is overwritten, not freed. Throws `std::bad_alloc` without memory.
KQ_API void PropVariantCopy(PROPVARIANT* destination, const PROPVARIANT* source);

/// A variant that owns its value: copies are deep, and the destructor clears it.
class KQ_API ScopedVariant : public PROPVARIANT
{
public:
    ScopedVariant() = default;
    explicit ScopedVariant(const PROPVARIANT& source) { PropVariantCopy(this, &source); }
    ScopedVariant(const ScopedVariant& other) : ScopedVariant(static_cast<const PROPVARIANT&>(other)) {}
    ScopedVariant(ScopedVariant&& other) noexcept : PROPVARIANT(other.Detach()) {}
    ~ScopedVariant() { Clear(); }
    ScopedVariant& operator=(ScopedVariant other) noexcept;

    static ScopedVariant FromInt(int32_t value);
    static ScopedVariant FromDouble(double value);
    static ScopedVariant FromBool(bool value);
    static ScopedVariant FromCurrency(CY value);
    static ScopedVariant FromFileTime(const FILETIME& value);
    static ScopedVariant FromGuid(const HNxGUID& value);
    static ScopedVariant FromBstr(std::wstring_view text);
    static ScopedVariant FromText(std::wstring_view text); ///< `VT_LPWSTR`
    static ScopedVariant FromText(std::string_view text);  ///< `VT_LPSTR`

    /// Holds a new reference to the object.
    static ScopedVariant FromDispatch(IDispatch* object);

    /// Takes the array over.
    static ScopedVariant FromArray(SAFEARRAY* array);

    void Clear() { PropVariantClear(this); }

    /// Clears the variant and answers it, for a call that fills it.
    PROPVARIANT* Receive();

    /// Hands the value to the caller and leaves the variant empty.
    PROPVARIANT Detach() noexcept;
};
