/*
 * Looks classes up in a shared registry that each registration object enters on construction and
 * leaves on destruction. Names resolve through that registry alone, while creation also falls back
 * on the regular expression class.
 */
#include "platform/com/ClassRegistry.h"

#include "platform/com/RegExp.h"
#include "platform/util/InstanceRegistry.h"

namespace
{

using Registrations = InstanceRegistry<const ComClassRegistration>;

} // namespace

ComClassRegistration::ComClassRegistration(std::wstring progId, const HNxGUID& classId, CLSCTX context, Factory factory)
    : progId(std::move(progId)), classId(classId), context(context), factory(std::move(factory))
{
    // Runs after the fields are set, since lookups read them through this pointer.
    Registrations::Add(this);
}

ComClassRegistration::~ComClassRegistration()
{
    Registrations::Remove(this);
}

HRESULT CLSIDFromProgID(std::wstring_view progId, HNxGUID& classId)
{
    const ComClassRegistration* found = Registrations::Find(progId, &ComClassRegistration::progId);
    if (!found)
        return CO_E_CLASSSTRING;
    classId = found->classId;
    return S_OK;
}

HRESULT CoCreateInstance(const HNxGUID& classId, CLSCTX context, ComPtr<IUnknown>& object)
{
    object = nullptr;
    const ComClassRegistration* found = Registrations::FindIf([&](const ComClassRegistration* registration) {
        return registration->classId == classId && registration->context == context;
    });
    // A matching registration is final: if its factory answers null, the call fails without trying
    // the fallback.
    if (found)
        object = found->factory();
    else if (classId == CLSID_RegExp && context == CLSCTX_INPROC_SERVER)
        object = CreateRegExp();
    else
        return REGDB_E_CLASSNOTREG;
    return object ? S_OK : CO_E_SERVER_EXEC_FAILURE;
}
