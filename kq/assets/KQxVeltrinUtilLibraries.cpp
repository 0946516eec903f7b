#include "kq/assets/KQxVeltrinPreferences.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetLibrary.h"

namespace
{
bool g_synchronizing = false;
} // namespace

KQxVeltrinUtil::SyncFlagGuard::SyncFlagGuard(bool synchronizing) : ScopedValue(g_synchronizing, synchronizing) {}

bool KQxVeltrinUtil::IsSynchronizing()
{
    return g_synchronizing;
}

bool KQxVeltrinUtil::DeleteAsset(IAssetLibrary* library, const std::wstring& id)
{
    return library && library->Remove(id);
}

const IAssetDefinition* KQxVeltrinUtil::GetAssetByIdentifier(const IAssetLibrary* library, const std::wstring& id)
{
    return library ? library->FindById(id).get() : nullptr;
}

bool KQxVeltrinUtil::MigrateColorStylesToGeneric()
{
    return KQxVeltrinPreferences::GetVeltrinPreferences().GetMigrateColorsToGeneric();
}

void KQxVeltrinUtil::SetMigrateColorStylesToGeneric(bool migrate)
{
    KQxVeltrinPreferences& preferences = KQxVeltrinPreferences::GetVeltrinPreferences();
    if (preferences.GetMigrateColorsToGeneric() == migrate)
        return;
    preferences.SetMigrateColorsToGeneric(migrate);
    preferences.SaveToSystemPreferences();
}
