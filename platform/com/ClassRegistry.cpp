#include "platform/com/ClassRegistry.h"

#include "platform/com/RegExp.h"

#include <algorithm>
#include <vector>

namespace
{

std::vector<const ComClassRegistration*>& Registrations()
{
    static std::vector<const ComClassRegistration*> registrations;
    return registrations;
}

} // namespace

ComClassRegistration::ComClassRegistration(std::wstring progId, const HNxGUID& classId, CLSCTX context, Factory factory)
    : progId(std::move(progId)), classId(classId), context(context), factory(std::move(factory))
{
    Registrations().push_back(this);
}

ComClassRegistration::~ComClassRegistration()
{
    std::erase(Registrations(), this);
}

HRESULT CLSIDFromProgID(std::wstring_view progId, HNxGUID& classId)
{
    const auto found = std::ranges::find(Registrations(), progId, &ComClassRegistration::progId);
    if (found == Registrations().end())
        return CO_E_CLASSSTRING;
    classId = (*found)->classId;
    return S_OK;
}

HRESULT CoCreateInstance(const HNxGUID& classId, CLSCTX context, ComPtr<IUnknown>& object)
{
    object = nullptr;
    const auto found = std::ranges::find_if(Registrations(), [&](const ComClassRegistration* registration) {
        return registration->classId == classId && registration->context == context;
    });
    if (found != Registrations().end())
        object = (*found)->factory();
    else if (classId == CLSID_RegExp && context == CLSCTX_INPROC_SERVER)
        object = CreateRegExp();
    else
        return REGDB_E_CLASSNOTREG;
    return object ? S_OK : CO_E_SERVER_EXEC_FAILURE;
}
