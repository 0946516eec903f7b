/*
 * Edits the platform library and brings the index into line with it. Adding and overriding get
 * write access first, change the library next and reload the affected records last, since
 * reloading can free records that the arguments belong to. Deleting and renaming leave the index
 * as it is, so it can name assets that are gone; GetPresentDefinition therefore checks with the
 * library, and UpdateAssetsForMaterialDeleting clears such records out. An asset's users are found
 * by its shared name, which is built in the current asset locale.
 */
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/assets/IAssetSchema.h"
#include "platform/database/DMeGuid.h"

#include <algorithm>

namespace
{

assets::SharedName SharedNameOf(const IAssetInstance& instance)
{
    return assets::SharedNameOf(instance, KQxVeltrinUtil::GetVeltrinLocale());
}

bool IsMaterial(const IAssetInstance& instance)
{
    // Having the property is enough; a material with no connected aspects still counts as one.
    return instance.FindProperty(KQxVeltrinDefs::s_physical_aspects) != nullptr;
}

std::vector<assets::InstanceRef> AspectsOf(const IAssetInstance& instance)
{
    const assets::IProperty* aspects = instance.FindProperty(KQxVeltrinDefs::s_physical_aspects);
    return aspects ? aspects->GetConnectedAssets() : std::vector<assets::InstanceRef>();
}

/// Whether storing the material has made a definition for one of its aspects.
bool HasNewAspect(const IAssetInstance& material, const IAssetDefinition& before, const IAssetDefinition& after)
{
    return std::ranges::any_of(AspectsOf(material), [&](const assets::InstanceRef& aspect) {
        const std::wstring& type = aspect->GetSchema().GetType();
        // An aspect whose definition was kept compares equal. A difference, including a definition
        // where there was none before, means that the index may lack an asset.
        return before.FindConnectedDefinition(KQxVeltrinDefs::s_physical_aspects, type) !=
               after.FindConnectedDefinition(KQxVeltrinDefs::s_physical_aspects, type);
    });
}

} // namespace

bool KQxVeltrinLib::AddAssetToLibrary(const IAssetInstance* instance, std::wstring& id, bool newIdWhenTaken,
                                      bool replaceShared)
{
    if (!instance || !LoadLib(false) || m_library->IsReadOnly())
        return false;
    // The manager's answer is judged by its flag, so a library that did not get write access ends
    // the call before anything is changed.
    if (!m_openForWriting && !KQxVeltrinLibManager::Get().ReOpenLibForWriting(this)->IsOpenWriting())
        return false;

    const bool isMaterial = IsMaterial(*instance);
    // A material is looked up among the materials by its UI name, any other asset by its shared
    // name, which includes the schema.
    const bool nameTaken = isMaterial ? IsSharedMaterialNameUsed(instance) : IsSharedNameUsed(*instance);
    if (nameTaken && replaceShared)
        return ReplaceNamesake(*instance, isMaterial, id);

    // Aspects may be overwritten below, so whatever can fail without them is settled first.
    const bool idTaken = m_library->FindById(id) != nullptr;
    if (id.empty() || (idTaken && !newIdWhenTaken))
        return false;
    // With a taken id and newIdWhenTaken set, the asset gets a random GUID; a free id is used as
    // given.
    const std::wstring freeId = idTaken ? DMe::FormatGUID(HNxGUID::Random()) : id;

    // The renaming below is done on the copy, so the caller's instance keeps its name.
    const assets::InstanceRef copy = instance->Clone();
    if (nameTaken && !UniqueInstanceName(copy.get()))
        return false;
    if (!PrepareAspects(*copy, replaceShared) || !m_library->Add(*copy, freeId, KQxVeltrinUtil::GetVeltrinLocale()))
        return false;

    // The id and the index change only once Add has succeeded.
    id = freeId;
    ReloadAssets();
    return true;
}

bool KQxVeltrinLib::ReplaceNamesake(const IAssetInstance& instance, bool isMaterial, std::wstring& id)
{
    // Reloading may free the instance.
    const std::wstring name = instance.GetUIName(KQxVeltrinUtil::GetVeltrinLocale());
    const std::wstring type = instance.GetSchema().GetType();

    const bool replaced = isMaterial ? m_library->UpdateSharedMaterial(instance, KQxVeltrinUtil::GetVeltrinLocale())
                                     : m_library->UpdateSharedAsset(instance, KQxVeltrinUtil::GetVeltrinLocale());
    if (!replaced)
        return false;
    ReloadAssets();
    // Reloading brings back just the types that were loaded before. The lookup by name sees the
    // index alone, so the type has to be loaded for the overwritten asset to be found.
    LoadMaterialPresets(type);
    id = GetAssetIdByName(name, type);
    return true;
}

bool KQxVeltrinLib::PrepareAspects(const IAssetInstance& material, bool replaceShared)
{
    // An aspect with a free name needs nothing. One with a taken name either overwrites the
    // library's asset or is renamed, depending on replaceShared. If the appearance's name is taken
    // and the structural asset's is free, only the appearance is dealt with. The first failure
    // stops the walk, and a material without aspects succeeds.
    return std::ranges::all_of(AspectsOf(material), [&](const assets::InstanceRef& aspect) {
        if (!IsSharedNameUsed(*aspect))
            return true;
        return replaceShared ? m_library->UpdateSharedAsset(*aspect, KQxVeltrinUtil::GetVeltrinLocale())
                             : UniqueInstanceName(aspect.get());
    });
}

bool KQxVeltrinLib::OverrideAssetInLibrary(const KQxVeltrinAssetPtr& asset, const std::wstring& id)
{
    if (asset.IsNull() || !LoadLib(false) || m_library->IsReadOnly())
        return false;
    IAssetLibraryManager* platform = KQxVeltrinLibManager::Get().GetAssetLibManager();
    // Asks the platform directly, not the library manager, so m_openForWriting stays false and a
    // later override asks again.
    if (!m_openForWriting && !(platform && platform->ReopenForWriting(*m_library)))
        return false;
    const assets::DefinitionRef before = m_library->FindById(id);
    if (!before || !m_library->Replace(id, *asset, KQxVeltrinUtil::GetVeltrinLocale()))
        return false;

    // Either argument may belong to a record that goes.
    const std::wstring keptId = id;
    // The records of assets that refer to this one may still describe its old state, so they are
    // reloaded below. The search comes before any reload, while the asset is certain to be alive.
    const std::vector<assets::DefinitionRef> users = m_library->FindReferrers(SharedNameOf(*asset));
    // A full reload is needed just for an aspect that the index cannot know yet. Otherwise it is
    // enough to renew the users and the asset itself.
    if (HasNewAspect(*asset, *before, *m_library->FindById(id)))
        ReloadAssets();
    for (const assets::DefinitionRef& user : users)
        ReloadAsset(user->GetId());
    // Not ReloadAsset, which ignores an asset that is not indexed; this way the replaced asset is
    // also read in when it was not there before.
    UnloadAsset(keptId);
    LoadAsset(keptId);
    return true;
}

assets::DefinitionRef KQxVeltrinLib::GetPresentDefinition(const std::wstring& id)
{
    const IAssetDefinition* indexed = m_library ? GetAssetDefinition(id) : nullptr;
    // The argument may be a sharing key, so the index first yields the full id, and the library is
    // then asked with that. The result is null for an asset that is indexed but already deleted.
    return indexed ? m_library->FindById(indexed->GetId()) : nullptr;
}

bool KQxVeltrinLib::DeleteAsset(const std::wstring& id, std::wstring& appearanceId, std::wstring& structuralId)
{
    const assets::DefinitionRef present = GetPresentDefinition(id);
    const KQxVeltrinAssetPtr asset = present ? present->Instantiate() : nullptr;
    // An asset in use is refused here, before anything has been deleted.
    if (asset.IsNull() || !m_library->FindReferrers(SharedNameOf(*asset)).empty())
        return false;

    const bool takesAspects = asset->GetSchema().GetType() == assets::kMaterialType;
    for (const assets::InstanceRef& aspect : AspectsOf(*asset))
    {
        // An aspect that the library does not list is the material's own, whichever asset has its name.
        const IAssetDefinition& definition = aspect->GetDefinition();
        // A count of 1 means that no second material uses the aspect. An appearance with a count
        // of 3 stays in the library, and its id is not reported; the id arguments then keep what
        // the caller put in them.
        if (!takesAspects || !m_library->FindById(definition.GetId()) ||
            m_library->GetSharedCount(SharedNameOf(*aspect)) != 1)
            continue;
        // The material itself is deleted last, so a failure here leaves it in the library. Aspects
        // deleted before that stay deleted, and their ids stay reported.
        if (!DeleteSharedAsset(aspect.get()))
            return false;

        if (definition.GetType() == KQxVeltrinDefs::s_asset_type_appearance)
            appearanceId = definition.GetId();
        else if (definition.GetType() == KQxVeltrinDefs::s_asset_type_structural)
            structuralId = definition.GetId();
    }
    return KQxVeltrinUtil::DeleteAsset(m_library, present->GetId());
}

bool KQxVeltrinLib::DeleteSharedAsset(const IAssetInstance* instance)
{
    // Does not load the library: without one that is already open, the answer is false.
    return m_library && instance && m_library->RemoveSharedAsset(SharedNameOf(*instance));
}

bool KQxVeltrinLib::RenameSharedAsset(const std::wstring& id, const std::wstring& oldName, const std::wstring& newName)
{
    const assets::DefinitionRef asset = GetPresentDefinition(id);
    // The old name is the caller's, while the schema label and the id come from the definition
    // that the library has now.
    return asset &&
           m_library->RenameSharedAsset({oldName, asset->GetSchema().GetLabel(KQxVeltrinUtil::GetVeltrinLocale()),
                                         KQxVeltrinUtil::GetVeltrinLocale(), asset->GetId()},
                                        newName);
}

void KQxVeltrinLib::UpdateAssetsForMaterialDeleting(const std::wstring& key, bool checkAspects,
                                                    std::wstring& materialName, std::wstring& appearanceName)
{
    materialName.clear();
    appearanceName.clear();
    const KQxVeltrinAsset* material = GetAsset(key);
    if (!material)
        return;
    materialName = material->uiName;
    // Copied because the record may be gone by the last line: if the key names a deleted
    // appearance, the search below can pick that very record and unload it.
    const std::wstring materialKey = material->key;

    if (checkAspects)
    {
        if (const KQxVeltrinAsset* appearance = FindFirstDeleted(KQxVeltrinDefs::s_asset_type_appearance))
        {
            // Has to be read before unloading, which frees the record.
            appearanceName = appearance->uiName;
            UnloadAsset(appearance->key);
        }
        if (const KQxVeltrinAsset* structural = FindFirstDeleted(KQxVeltrinDefs::s_asset_type_structural))
            UnloadAsset(structural->key);
    }
    UnloadAsset(materialKey);
}

const KQxVeltrinLib::KQxVeltrinAsset* KQxVeltrinLib::FindFirstDeleted(const std::wstring& assetType) const
{
    for (const auto& [key, record] : m_assets)
    {
        // The index supplies the candidates and the library decides: a record whose id the library
        // no longer finds is a deleted asset. The map is walked in key order, so of several the
        // one with the lowest key is returned.
        if (record->type == assetType && !m_library->FindById(record->id))
            return record.get();
    }
    return nullptr;
}

int32_t KQxVeltrinLib::GetAssetNameSharedCount(const IAssetInstance* instance, std::wstring& name)
{
    if (!instance || !LoadLib(false))
        return 0;
    const assets::SharedName sharedName = SharedNameOf(*instance);
    const size_t count = m_library->GetSharedCount(sharedName);
    if (count > 0)
        name = sharedName.name;
    return static_cast<int32_t>(count);
}

bool KQxVeltrinLib::IsSharedAssetNameUsed(const IAssetInstance* instance, std::wstring& name)
{
    return GetAssetNameSharedCount(instance, name) > 0;
}

bool KQxVeltrinLib::IsSharedNameUsed(const IAssetInstance& instance)
{
    std::wstring name;
    return IsSharedAssetNameUsed(&instance, name);
}

bool KQxVeltrinLib::IsSharedMaterialNameUsed(const IAssetInstance* instance) const
{
    // Unlike the checks above, this one does not load the library, and it answers false while
    // there is none. AddAssetToLibrary therefore loads first.
    return instance && m_library &&
           m_library->FindMaterial(instance->GetUIName(KQxVeltrinUtil::GetVeltrinLocale()),
                                   KQxVeltrinUtil::GetVeltrinLocale());
}

bool KQxVeltrinLib::UniqueInstanceName(IAssetInstance* instance)
{
    if (!instance || !LoadLib(false))
        return false;

    const std::wstring locale = KQxVeltrinUtil::GetVeltrinLocale();
    std::vector<std::wstring> takenNames;
    // Takes in assets of every type, so a new material name also avoids the names of appearances
    // and other assets.
    for (const assets::DefinitionRef& definition : m_library->GetDefinitions())
        takenNames.push_back(definition->GetUIName(locale));
    std::wstring name = instance->GetUIName(locale);
    // The name is changed in place. When it was free already, the first call gives false and the
    // instance is not touched, which is why callers here first check that the name is taken.
    return KQxVeltrinUtil::ReGenerateInstanceName(name, takenNames) && instance->SetUIName(name);
}
