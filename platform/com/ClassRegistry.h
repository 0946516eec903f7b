#pragma once

#include "platform/Export.h"
#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"
#include "platform/util/HNxGUID.h"

#include <functional>
#include <string>

/// Where the objects of a class run.
enum CLSCTX : uint32_t
{
    CLSCTX_INPROC_SERVER = 1,
    CLSCTX_LOCAL_SERVER = 4,
};

inline constexpr auto REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr auto CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3);
inline constexpr auto CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005);

/// Makes a class known to `CLSIDFromProgID` and `CoCreateInstance` for as long as it lives. It holds over the
/// platform's only class, that of regular expressions.
class KQ_API ComClassRegistration
{
public:
    /// Answers null when no object can be made.
    using Factory = std::function<ComPtr<IUnknown>()>;

    ComClassRegistration(std::wstring progId, const HNxGUID& classId, CLSCTX context, Factory factory);
    ComClassRegistration(const ComClassRegistration&) = delete;
    ComClassRegistration& operator=(const ComClassRegistration&) = delete;
    ~ComClassRegistration();

    const std::wstring progId;
    const HNxGUID classId;
    const CLSCTX context;
    const Factory factory;
};

/// @return `CO_E_CLASSSTRING` when no class has that name.
KQ_API HRESULT CLSIDFromProgID(std::wstring_view progId, HNxGUID& classId);

/// Makes an object of a class that is registered for that context. `object` is null after a failure.
KQ_API HRESULT CoCreateInstance(const HNxGUID& classId, CLSCTX context, ComPtr<IUnknown>& object);

/// @return `E_NOINTERFACE` when the class's objects do not have the interface.
template <class Interface>
HRESULT CoCreateInstance(const HNxGUID& classId, CLSCTX context, ComPtr<Interface>& object)
{
    ComPtr<IUnknown> created;
    const HRESULT result = CoCreateInstance(classId, context, created);
    object = created.As<Interface>();
    return Succeeded(result) && !object ? E_NOINTERFACE : result;
}
