#pragma once

#include "platform/Export.h"
#include "platform/com/HResult.h"
#include "platform/util/ScopeGuards.h"

#include <functional>
#include <string_view>

/// Lets a host rehearse a failing disk. While the object lives it is asked before every call of the property storage,
/// by the call's name, and a failure that it answers becomes the result of that call.
class KQ_API StorageFaults
{
public:
    using Injector = std::function<HRESULT(std::string_view call)>;

    explicit StorageFaults(Injector injector);

    /// `S_OK` when no object lives.
    static HRESULT Check(std::string_view call);

private:
    Injector m_injector;
    ScopedValue<const StorageFaults*> m_innermost;
};
