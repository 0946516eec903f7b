/*
 * Resets the settings without losing the auxiliary data and reduces the two edge colour switches
 * to one mode.
 */
#include "kq/stylekinds/KQxSceneOptions.h"

bool KQxSceneOptions::c_bUseEnhancedMeshesOnMigrate = false;

void KQxSceneOptions::SetToDefault()
{
    Reset();
    m_useEnhancedMeshes = c_bUseEnhancedMeshesOnMigrate;
}

void KQxSceneOptions::Reset()
{
    KQxSceneOptions defaults;
    // Saved first, because the assignment below replaces the whole object.
    defaults.m_auxData = m_auxData;
    *this = std::move(defaults);
}

void KQxSceneOptions::SwitchEdgeColorMode(int32_t mode, bool on)
{
    if (on)
        m_edgeColorMode = mode;
    else if (m_edgeColorMode == mode)
        m_edgeColorMode = kOneColor;
}
