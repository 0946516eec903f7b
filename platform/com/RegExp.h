#pragma once

#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"
#include "platform/util/HNxGUID.h"

#include <string_view>

/// The in-process class of `IRegExp` objects.
inline constexpr HNxGUID CLSID_RegExp("3F4DACA4-160D-11D2-A8E9-00104B365C9F");

inline constexpr auto REGEXP_E_SYNTAX = static_cast<HRESULT>(0x800A1399);
/// The search was given up: it backtracked too much.
inline constexpr auto REGEXP_E_TOOCOMPLEX = static_cast<HRESULT>(0x800A001C);

class KQ_API IMatch : public IUnknown
{
public:
    static constexpr HNxGUID kId{"3F4DACA1-160D-11D2-A8E9-00104B365C9F"};

    virtual size_t Length() const = 0;
};

class KQ_API IMatchCollection : public IUnknown
{
public:
    static constexpr HNxGUID kId{"3F4DACA2-160D-11D2-A8E9-00104B365C9F"};

    virtual size_t Count() const = 0;

    /// Null for an index that is not below the count.
    virtual ComPtr<IMatch> Item(size_t index) const = 0;
};

/// A regular expression in ECMAScript syntax. It matches anywhere in a text, and "^" and "$" mean the ends of the whole
/// text. Searching without a pattern answers `E_UNEXPECTED`.
class KQ_API IRegExp : public IUnknown
{
public:
    static constexpr HNxGUID kId{"3F4DACA0-160D-11D2-A8E9-00104B365C9F"};

    /// Applies to the patterns that are set afterwards.
    virtual HRESULT SetIgnoreCase(bool ignoreCase) = 0;

    /// @return `REGEXP_E_SYNTAX`, leaving no pattern, for a malformed one.
    virtual HRESULT SetPattern(std::wstring_view pattern) = 0;

    virtual HRESULT Test(std::wstring_view text, bool& isFound) = 0;

    /// Collects the first match, if there is one.
    virtual HRESULT Execute(std::wstring_view text, ComPtr<IMatchCollection>& matches) = 0;
};

/// What `CoCreateInstance` makes for `CLSID_RegExp`.
ComPtr<IUnknown> CreateRegExp();
