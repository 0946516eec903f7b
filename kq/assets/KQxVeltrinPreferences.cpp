#include "kq/assets/KQxVeltrinPreferences.h"

#include "platform/os/Process.h"
#include "platform/util/HNxResult.h"

#include <optional>

using HNxPref_Reg::kSuccess;
using HNxPref_Reg::Status;

namespace
{

constexpr wchar_t kKeyName[] = L"Veltrin";
constexpr wchar_t kValueName[] = L"MigrateColorsToGeneric";

constexpr char kSource[] = "styles\\KQxVeltrinPref";
constexpr uint32_t kPreferenceNotSaved = 0xE01500D3;
constexpr HNxError kFirstValueNotWritten{kSource, kPreferenceNotSaved, 53};
constexpr HNxError kValueNotSaved{kSource, kPreferenceNotSaved, 84};

std::optional<KQxVeltrinPreferences> g_preferences;

Status OpenSystemPreferences(HKEY& key)
{
    return HNxPref_Reg::OpenKey(HNxUtil::GetSystemKey(), HNxUtil::GetSystemPreferencesKeyString(), key);
}

/// Asked each time the subkey is made, which may be in a later load of the library or for another preferences folder.
bool IsConversionForced()
{
    return HNxUtil::IsEnvVarDefined(L"MrvCM_ForceConvertToGeneric");
}

} // namespace

KQxVeltrinPreferences::KQxVeltrinPreferences()
{
    HKEY preferences;
    if (OpenSystemPreferences(preferences) == kSuccess)
        KQxVeltrinPreferences::Load(preferences);
}

KQxVeltrinPreferences& KQxVeltrinPreferences::GetVeltrinPreferences()
{
    if (!g_preferences)
        g_preferences.emplace();
    return *g_preferences;
}

void KQxVeltrinPreferences::ForgetVeltrinPreferences()
{
    g_preferences.reset();
}

Status KQxVeltrinPreferences::Load(const HKEY& parent)
{
    HKEY key;
    if (HNxPref_Reg::OpenKey(parent, kKeyName, key) == kSuccess)
    {
        // The value is absent until somebody has chosen.
        HNxPref_Reg::Read(key, kValueName, m_migrateColorsToGeneric);
        return kSuccess;
    }

    const Status created = HNxPref_Reg::CreateKey(parent, kKeyName, key);
    if (created != kSuccess || !IsConversionForced())
        return created;
    m_migrateColorsToGeneric = true;
    return Write(key, kFirstValueNotWritten);
}

Status KQxVeltrinPreferences::Save(const HKEY& parent)
{
    HKEY key;
    const Status opened = HNxPref_Reg::CreateKey(parent, kKeyName, key);
    return opened == kSuccess ? Write(key, kValueNotSaved) : opened;
}

Status KQxVeltrinPreferences::SaveToSystemPreferences()
{
    HKEY preferences;
    const Status opened = OpenSystemPreferences(preferences);
    return opened == kSuccess ? Save(preferences) : opened;
}

Status KQxVeltrinPreferences::Write(const HKEY& key, const HNxError& onFailure) const
{
    if (HNxPref_Reg::Write(key, kValueName, m_migrateColorsToGeneric) == kSuccess)
        return kSuccess;
    return HNxResult(HNxErrorN(onFailure, kKeyName)).Code();
}
