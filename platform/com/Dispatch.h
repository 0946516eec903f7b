#pragma once

#include "platform/Export.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"
#include "platform/os/Language.h"

#include <span>

/// Stands for a member of an automation object, or for one of that member's parameters.
using DISPID = int32_t;

/// Names the argument that carries a property's new value.
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

enum DispatchKind : uint16_t
{
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
};

inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

inline constexpr auto DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);

struct DISPPARAMS
{
    /// Last argument first.
    std::span<const VARIANT> arguments;

    /// The parameters that the leading entries of `arguments` are meant for.
    std::span<const DISPID> namedArguments;
};

/// An object whose members are called by name. Its interface id is 00020400-0000-0000-C000-000000000046.
class KQ_API IDispatch : public IUnknown
{
public:
    /// The first name is a member's, any further ones are its parameters'. Fills one id for each.
    virtual HRESULT GetIDsOfNames(std::span<const wchar_t* const> names, LCID locale, std::span<DISPID> ids) = 0;

    /// The caller keeps the arguments and owns what is put into `result`, which may be null.
    virtual HRESULT Invoke(DISPID member, LCID locale, DispatchKind kind, const DISPPARAMS& parameters,
                           VARIANT* result) = 0;
};
