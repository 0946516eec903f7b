#include "platform/storage/DMePropertyMgr.h"

#include "platform/storage/DMePropertyStorage.h"
#include "platform/storage/PropertyStore.h"
#include "platform/storage/PropertyValueCodec.h"
#include "platform/storage/StorageFaults.h"
#include "platform/util/HNxString.h"

namespace
{

bool BelongsToFormat(PROPID id)
{
    return id < PID_FIRST_USABLE || id == PID_LOCALE || id == PID_BEHAVIOR;
}

std::optional<PROPID> IdOf(const PropertySetData& set, const PROPSPEC& property)
{
    if (const PROPID* id = std::get_if<PROPID>(&property))
        return *id;
    const auto& wanted = std::get<std::wstring>(property);
    for (const auto& [id, name] : set.names)
    {
        if (!BelongsToFormat(id) && (set.caseSensitive ? name == wanted : HNx::EqualsNoCase(name, wanted)))
            return id;
    }
    return std::nullopt;
}

PROPID UnusedId(const PropertySetData& set)
{
    PROPID id = PID_FIRST_USABLE;
    while (id == PID_SET_NAME || set.values.contains(id) || set.names.contains(id))
        ++id;
    return id;
}

} // namespace

DMePropertyMgr::DMePropertyMgr(DMePropertyStorage& storage, std::wstring managerId, const HNxGUID& fmtid, Mode mode)
    : m_store(*storage.m_store),
      m_mayWrite(mode != Mode::kRead && storage.m_forWrite),
      m_managerId(std::move(managerId)),
      m_mode(mode)
{
    InitPropertySet(fmtid);
}

bool DMePropertyMgr::InitPropertySet(const HNxGUID& fmtid, uint32_t flags)
{
    m_fmtid = fmtid;
    m_flags = flags;
    m_lastError = Position();
    return Succeeded();
}

HRESULT DMePropertyMgr::Position()
{
    if (const HRESULT result = m_store.Refresh(); Failed(result) || m_fmtid.IsNull())
        return result;
    if (const HRESULT fault = StorageFaults::Check("InitPropertySet"); Failed(fault))
        return fault;
    const PropertySetData* set = nullptr;
    const HRESULT result = m_store.FindSet(m_managerId, m_fmtid, set);
    return result == STG_E_FILENOTFOUND && m_mode == Mode::kWrite ? S_OK : result;
}

bool DMePropertyMgr::ExistsOnDisk(const HNxGUID& fmtid) const
{
    const PropertySetData* set = nullptr;
    return !Failed(m_store.Refresh()) && m_store.FindSet(m_managerId, fmtid, set) != STG_E_FILENOTFOUND;
}

// Succeeds with no set when the accessor stands on one that has yet to be written.
HRESULT DMePropertyMgr::FindSet(std::string_view call, const PropertySetData*& set) const
{
    if (!Succeeded())
        return m_lastError;
    if (const HRESULT fault = StorageFaults::Check(call); Failed(fault))
        return fault;
    const HRESULT result = m_store.FindSet(m_managerId, m_fmtid, set);
    return result == STG_E_FILENOTFOUND ? S_OK : result;
}

HRESULT DMePropertyMgr::CheckWritable(std::string_view call) const
{
    if (!Succeeded())
        return m_lastError;
    if (!m_mayWrite || m_fmtid.IsNull())
        return STG_E_ACCESSDENIED;
    return StorageFaults::Check(call);
}

HRESULT DMePropertyMgr::EditSet(std::string_view call, PropertySetData*& set)
{
    if (const HRESULT result = CheckWritable(call); Failed(result))
        return result;
    const HRESULT result = m_store.EditSet(m_managerId, m_fmtid, set);
    if (!Failed(result) && (m_flags & kCaseSensitive) != 0)
        set->caseSensitive = true;
    return result;
}

HRESULT DMePropertyMgr::ReadProperty(const PROPSPEC& property, ScopedVariant& value) const
{
    value.Clear();
    const PropertySetData* set = nullptr;
    if (const HRESULT result = FindSet("ReadProperty", set); Failed(result))
        return result;
    const std::optional<PROPID> id = set ? IdOf(*set, property) : std::nullopt;
    if (!id || !set->values.contains(*id))
        return S_FALSE;
    value = set->values.at(*id);
    return S_OK;
}

HRESULT DMePropertyMgr::WriteProperty(const PROPSPEC& property, const PROPVARIANT& value)
{
    const PROPID* givenId = std::get_if<PROPID>(&property);
    if (!IsStorable(value) || (givenId && BelongsToFormat(*givenId)))
        return E_INVALIDARG;
    PropertySetData* set = nullptr;
    if (const HRESULT result = EditSet("WriteProperty", set); Failed(result))
        return result;

    std::optional<PROPID> id = IdOf(*set, property);
    if (!id)
    {
        id = UnusedId(*set);
        set->names[*id] = std::get<std::wstring>(property);
    }
    set->values[*id] = ScopedVariant(value);
    return S_OK;
}

HRESULT DMePropertyMgr::WriteProperty(PROPID id, std::wstring_view text)
{
    return WriteProperty(id, ScopedVariant::FromText(text));
}

HRESULT DMePropertyMgr::WritePropertyName(PROPID id, std::wstring_view name)
{
    PropertySetData* set = nullptr;
    const HRESULT result = EditSet("WritePropertyName", set);
    if (!Failed(result))
        set->names[id] = name;
    return result;
}

HRESULT DMePropertyMgr::DeleteProperty(PROPID id)
{
    if (const HRESULT result = CheckWritable("DeleteProperty"); Failed(result))
        return result;
    const PropertySetData* stored = nullptr;
    if (m_store.FindSet(m_managerId, m_fmtid, stored) == STG_E_FILENOTFOUND)
        return S_OK;

    PropertySetData* set = nullptr;
    const HRESULT result = m_store.EditSet(m_managerId, m_fmtid, set);
    if (!Failed(result))
    {
        set->values.erase(id);
        set->names.erase(id);
    }
    return result;
}

HRESULT DMePropertyMgr::DeletePropertySet()
{
    if (m_lastError == STG_E_FILENOTFOUND && m_mayWrite)
        return S_OK;
    const HRESULT result = CheckWritable("DeletePropertySet");
    return Failed(result) ? result : m_store.DeleteSet(m_managerId, m_fmtid);
}

HRESULT DMePropertyMgr::GetEnumerator(std::vector<STATPROPSTG>& properties) const
{
    properties.clear();
    const PropertySetData* set = nullptr;
    if (const HRESULT result = FindSet("GetEnumerator", set); Failed(result) || !set)
        return result;
    for (const auto& [id, value] : set->values)
    {
        const auto name = set->names.find(id);
        if (!BelongsToFormat(id))
            properties.push_back({id, value.vt, name == set->names.end() ? std::wstring() : name->second});
    }
    return S_OK;
}

HRESULT DMePropertyMgr::GetStorageEnumerator(std::vector<HNxGUID>& fmtids) const
{
    fmtids.clear();
    if (const HRESULT fault = StorageFaults::Check("GetStorageEnumerator"); Failed(fault))
        return fault;
    const HRESULT result = m_store.Refresh();
    if (!Failed(result))
        fmtids = m_store.ListSets(m_managerId);
    return result;
}
