/*
 * Keeps the index of one library's assets and answers questions about them by key, name or type.
 * m_assets owns the records, while m_assetsByName holds plain pointers to the same records, so
 * both must change together. Getters by id go through FindOrLoad, which tries to load on a miss;
 * listings by name or type cover just what the index already holds, so LoadMaterialPresets has to
 * run before them. Instances and definitions are fetched on demand and kept in the record, so
 * unloading it drops them too.
 */
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/InternalNames.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/assets/IAssetLibraryManager.h"

#include <algorithm>

namespace
{

using Record = KQxVeltrinLib::KQxVeltrinAsset;
using RecordInfo = KQxVeltrinLib::KQxVeltrinAssetInfo;

// A null record gives a value-initialized field, so the getters built on this return an empty
// string or a default GUID when nothing is found.
template <class Field>
Field FieldOf(const Record* record, Field RecordInfo::*field)
{
    return record ? record->*field : Field();
}

IAssetLibraryManager* Platform()
{
    return KQxVeltrinLibManager::Get().GetAssetLibManager();
}

} // namespace

Record* KQxVeltrinLib::GetAsset(const std::wstring& key) const
{
    const auto found = m_assets.find(key);
    return found != m_assets.end() ? found->second.get() : nullptr;
}

// An id filed under its sharing key misses GetAsset; LoadAsset then finds the definition and hands
// back the held record, so the miss costs a library search but makes no duplicate.
Record* KQxVeltrinLib::FindOrLoad(const std::wstring& id)
{
    Record* record = GetAsset(id);
    return record ? record : LoadAsset(id);
}

Record* KQxVeltrinLib::FindByKeyOrSharingKey(const std::wstring& id) const
{
    Record* record = GetAsset(id);
    return record ? record : GetAsset(KQxVeltrinUtil::GetAssetSharingKey(id));
}

// An empty type selects every record. Records with equal names come out next to each other, which
// the duplicate checks in GetAssetNames and GetAssetsInfo rely on.
std::vector<const Record*> KQxVeltrinLib::RecordsOfType(const std::wstring& assetType) const
{
    std::vector<const Record*> records;
    for (const auto& [name, record] : m_assetsByName)
    {
        if (assetType.empty() || record->type == assetType)
            records.push_back(record);
    }
    return records;
}

std::wstring KQxVeltrinLib::ResolveFile(const std::wstring& name) const
{
    IAssetLibraryManager* platform = Platform();
    const std::wstring path = platform ? platform->GetFileResolver().Resolve(name) : std::wstring();
    return path.empty() && m_library ? m_library->ResolveFile(name) : path;
}

Record* KQxVeltrinLib::LoadAsset(const IAssetDefinition& definition, const std::wstring& assetType)
{
    if (assetType.empty())
        return nullptr;

    const std::wstring locale = KQxVeltrinUtil::GetVeltrinLocale();
    const std::wstring& name = definition.GetUIName(locale);
    std::wstring key = KQxVeltrinUtil::GetAssetSharingKey(definition.GetId());
    // Definitions with the same sharing key and the same name share one record; a different name
    // is filed under its full id. If "Oak" holds key K, a second "Oak" mapping to K gets that
    // record back, while "Pine" mapping to K gets a record of its own.
    if (const Record* holder = GetAsset(key); holder && holder->uiName != name)
        key = definition.GetId();
    if (Record* held = GetAsset(key))
        return held;

    auto record = std::make_unique<Record>();
    record->key = key;
    record->id = definition.GetId();
    record->uiName = name;
    record->file = ResolveFile(definition.GetFileReference());
    record->type = assetType;
    record->description = definition.GetDescription(locale);
    record->category = KQxVeltrinUtil::FirstCategory(definition, locale);
    record->internalName = MakeInternalName(definition.GetUIName(assets::kEnglishLocale));
    record->guid = HNxGUID(HNx::MakeNarrowString(definition.GetGuid()));
    record->flagged = definition.IsHidden();

    // The record sits behind a unique_ptr, so its address stays valid as the map grows and can go
    // into the name index.
    Record* entered = m_assets.emplace(key, std::move(record)).first->second.get();
    m_assetsByName.emplace(name, entered);
    return entered;
}

Record* KQxVeltrinLib::LoadAsset(const std::wstring& id)
{
    if (KQxVeltrinUtil::IsSynchronizing() || !LoadLib(false))
        return nullptr;
    assets::DefinitionRef definition = m_library->FindById(id);
    Record* record = definition ? LoadAsset(*definition, definition->GetType()) : nullptr;
    if (record)
        record->definition = std::move(definition);
    return record;
}

// Loads each type once. If the library is not available or a synchronization is running, the type
// stays unmarked, so a later call tries again.
void KQxVeltrinLib::LoadMaterialPresets(const std::wstring& assetType)
{
    if (m_presetTypes.contains(assetType) || !LoadLib(false) || KQxVeltrinUtil::IsSynchronizing())
        return;
    for (const assets::DefinitionRef& definition : m_library->FindByType(assetType))
    {
        // Hidden definitions are skipped here but can still enter through LoadAsset by id, which
        // is why GetAssetNames checks the flagged field.
        if (!definition->IsHidden() && !KQxVeltrinUtil::IsKestraOrTilingAsset(definition.get()))
            LoadAsset(*definition, assetType);
    }
    m_presetTypes.insert(assetType);
}

void KQxVeltrinLib::LoadMaterialPresets(const std::string& collectionName)
{
    LoadMaterialPresets(ColNameToAssetType(collectionName));
}

bool KQxVeltrinLib::FindAssetByName(const std::wstring& name, const std::wstring& assetType) const
{
    return !GetAssetIdByName(name, assetType).empty();
}

// Assets of different types may share a name, so the entries under it are filtered by type. The
// first match wins; an empty result means that none is loaded.
std::wstring KQxVeltrinLib::GetAssetIdByName(const std::wstring& name, const std::wstring& assetType) const
{
    const auto [first, last] = m_assetsByName.equal_range(name);
    const auto found = std::find_if(first, last, [&](const auto& entry) { return entry.second->type == assetType; });
    return found != last ? found->second->key : std::wstring();
}

void KQxVeltrinLib::GetAssetIdentifiers(std::vector<const std::wstring*>& keys, const std::string& collectionName) const
{
    std::vector<const RecordInfo*> infos;
    GetAssetsInfo(infos, collectionName, false);
    for (const RecordInfo* info : infos)
        keys.push_back(&info->key);
}

void KQxVeltrinLib::GetAssetNames(std::vector<const std::wstring*>& names, const std::string& collectionName) const
{
    std::vector<const RecordInfo*> infos;
    GetAssetsInfo(infos, collectionName, false);
    const std::wstring* previous = nullptr;
    for (const RecordInfo* info : infos)
    {
        // Comparing with the last name added is enough because equal names are adjacent: Ash, Oak,
        // Oak gives Ash, Oak.
        if (!info->flagged && (!previous || *previous != info->uiName))
            previous = names.emplace_back(&info->uiName);
    }
}

void KQxVeltrinLib::GetAssetsInfo(std::vector<const RecordInfo*>& infos, const std::string& collectionName,
                                  bool uniqueNames) const
{
    const std::wstring assetType = ColNameToAssetType(collectionName);
    // A collection name without an asset type yields nothing. Passed on, the empty type would make
    // RecordsOfType select everything.
    if (assetType.empty() && !collectionName.empty())
        return;
    const RecordInfo* previous = nullptr;
    for (const Record* record : RecordsOfType(assetType))
    {
        if (!uniqueNames || !previous || previous->uiName != record->uiName)
            previous = infos.emplace_back(record);
    }
}

void KQxVeltrinLib::GetAssetIdsAndCategories(const std::wstring& assetType, std::vector<std::wstring>& keys,
                                             std::vector<std::wstring>& categories) const
{
    for (const Record* record : RecordsOfType(assetType))
    {
        keys.push_back(record->key);
        GetAssetCategory(record->key, categories.emplace_back());
    }
}

bool KQxVeltrinLib::GetAssetCategory(const std::wstring& key, std::wstring& category) const
{
    const Record* record = GetAsset(key);
    // The search uses the record's id because its key may be the sharing key. The category is read
    // anew in the current locale, whereas the text in the record dates from loading.
    const assets::DefinitionRef definition = record ? m_library->FindById(record->id) : nullptr;
    category = definition ? KQxVeltrinUtil::FirstCategory(*definition, KQxVeltrinUtil::GetVeltrinLocale()) : L"";
    return definition != nullptr;
}

std::wstring KQxVeltrinLib::GetUINameByID(const std::wstring& id)
{
    return FieldOf(FindOrLoad(id), &RecordInfo::uiName);
}

std::wstring KQxVeltrinLib::GetCategoryByID(const std::wstring& id)
{
    return FieldOf(FindOrLoad(id), &RecordInfo::category);
}

std::wstring KQxVeltrinLib::GetDescriptionByID(const std::wstring& id)
{
    return FieldOf(FindOrLoad(id), &RecordInfo::description);
}

std::wstring KQxVeltrinLib::GetInternalNameByID(const std::wstring& id)
{
    return FieldOf(FindOrLoad(id), &RecordInfo::internalName);
}

HNxGUID KQxVeltrinLib::GetGUIDByID(const std::wstring& id)
{
    return FieldOf(FindOrLoad(id), &RecordInfo::guid);
}

const IAssetDefinition* KQxVeltrinLib::GetAssetDefinition(const std::wstring& id)
{
    Record* record = FindOrLoad(id);
    // Records loaded as presets come without a definition, so it is looked up on first request.
    // The reference kept in the record backs the returned pointer, which must not be relied on
    // after an unload.
    if (record && !record->definition)
        record->definition = m_library->FindById(record->id);
    return record ? record->definition.get() : nullptr;
}

bool KQxVeltrinLib::IsGlobalAsset(const std::wstring& id, const HNxGUID& guid)
{
    const Record* record = FindOrLoad(id);
    return record && record->guid == guid;
}

KQxVeltrinAssetPtr KQxVeltrinLib::GetAssetInstance(const std::wstring& id, const HNxGUID& guid)
{
    Record* record = FindOrLoad(id);
    // A null GUID matches any record; any other must equal the record's.
    if (!record || (!guid.IsNull() && guid != record->guid))
        return {};
    // Later callers get this same instance; GetCloneAssetInstance serves those who need their own.
    // A failed creation leaves the slot null and is tried again on the next call.
    if (record->sharedInstance.IsNull())
        record->sharedInstance = InstantiateAsset(id);
    return record->sharedInstance;
}

KQxVeltrinAssetPtr KQxVeltrinLib::GetAssetInstanceByName(const std::wstring& name, const std::string& collectionName,
                                                         const HNxGUID& guid)
{
    const std::wstring key = GetAssetIdByName(name, ColNameToAssetType(collectionName));
    return key.empty() ? KQxVeltrinAssetPtr() : GetAssetInstance(key, guid);
}

KQxVeltrinAssetPtr KQxVeltrinLib::GetCloneAssetInstance(const std::wstring& id, const HNxGUID& guid)
{
    return KQxVeltrinUtil::CloneAssetInstance(GetAssetInstance(id, guid));
}

KQxVeltrinAssetPtr KQxVeltrinLib::GetGenericInstance(const KQxVeltrinAssetPtr& asset)
{
    Record* record = GetAsset(KQxVeltrinUtil::GetAssetInstanceId(asset));
    // Only the shared instance held in the record qualifies; a clone gets an empty result.
    if (!record || record->sharedInstance.IsNull() || record->sharedInstance != asset)
        return {};
    if (record->genericInstance.IsNull())
        record->genericInstance = record->sharedInstance->CreateGenericInstance();
    return record->genericInstance;
}

void KQxVeltrinLib::SetAssetInstance(const std::wstring& id, const HNxGUID& guid, const KQxVeltrinAssetPtr& asset)
{
    Record* record = FindOrLoad(id);
    // Fills an empty slot and never replaces an instance that callers may already hold. Unlike in
    // GetAssetInstance, a null GUID is no wildcard here.
    if (record && record->guid == guid && record->sharedInstance.IsNull())
        record->sharedInstance = asset;
}

KQxVeltrinAssetPtr KQxVeltrinLib::InstantiateAsset(const std::wstring& id)
{
    const IAssetDefinition* definition = GetAssetDefinition(id);
    return definition ? definition->Instantiate() : nullptr;
}

KQxVeltrinAssetPtr KQxVeltrinLib::InstantiateAsset(const IAssetSchema* schema, const std::wstring& name)
{
    if (!LoadLib(false))
        return {};
    return KQxVeltrinLibManager::Get().InstantiateAsset(schema, m_library->GetId(), name);
}

void KQxVeltrinLib::ReloadAssets()
{
    if (LoadLib(false) && !KQxVeltrinUtil::IsSynchronizing())
        ReloadPresets();
}

void KQxVeltrinLib::Refresh()
{
    if (m_library && m_library->NeedsRefresh() && m_library->Refresh())
        ReloadPresets();
}

void KQxVeltrinLib::ReloadPresets()
{
    // Copied because UnloadAssets clears m_presetTypes. Of the types loaded before, those listed
    // below are loaded again; records that came in by id return when next asked for.
    const auto loadedTypes = m_presetTypes;
    UnloadAssets();
    for (const std::wstring& type : {KQxVeltrinDefs::s_asset_type_appearance, std::wstring(assets::kMaterialType),
                                     KQxVeltrinDefs::s_asset_type_structural})
    {
        if (loadedTypes.contains(type))
            LoadMaterialPresets(type);
    }
}

void KQxVeltrinLib::ReloadAsset(const std::wstring& id)
{
    if (!FindByKeyOrSharingKey(id))
        return;
    // The argument may be a text of the record that goes.
    const std::wstring keptId = id;
    UnloadAsset(keptId);
    LoadAsset(keptId);
}

void KQxVeltrinLib::UnloadAsset(const std::wstring& id)
{
    const Record* record = FindByKeyOrSharingKey(id);
    if (!record)
        return;
    const auto [first, last] = m_assetsByName.equal_range(record->uiName);
    // Several records may share a name, so the entry is matched by address. It goes first, while
    // the record and its name still exist.
    m_assetsByName.erase(std::find_if(first, last, [record](const auto& entry) { return entry.second == record; }));
    // Erasing by iterator avoids passing a key that is destroyed along with its record.
    m_assets.erase(m_assets.find(record->key));
}

void KQxVeltrinLib::UnloadAssets()
{
    m_assetsByName.clear();
    m_assets.clear();
    // Without this, LoadMaterialPresets would take the types as loaded and leave the index empty.
    m_presetTypes.clear();
}
