#pragma once

#include "platform/util/HNxPref_Reg.h"

struct HNxError;

/// The user's asset preference, kept in the subkey "Veltrin".
class KQ_API KQxVeltrinPreferences : public HNxRegPersist
{
public:
    /// Loads from the system preferences.
    KQxVeltrinPreferences();

    /// Loaded on the first request.
    static KQxVeltrinPreferences& GetVeltrinPreferences();
    /// Has the next request load them again.
    static void ForgetVeltrinPreferences();

    /// Creates the subkey when it is missing. Only then does the environment variable MrvCM_ForceConvertToGeneric
    /// count: it switches the preference on.
    HNxPref_Reg::Status Load(const HKEY& parent) override;
    HNxPref_Reg::Status Save(const HKEY& parent) override;
    HNxPref_Reg::Status SaveToSystemPreferences();

    bool GetMigrateColorsToGeneric() const { return m_migrateColorsToGeneric; }
    /// Does not save.
    void SetMigrateColorsToGeneric(bool migrate) { m_migrateColorsToGeneric = migrate; }

private:
    HNxPref_Reg::Status Write(const HKEY& key, const HNxError& onFailure) const;

    bool m_migrateColorsToGeneric = false;
};
