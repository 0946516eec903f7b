/*
 * Packs a version into 32 bits, unpacks it and formats it for display.
 */
#include "platform/util/HNxVersionInfo.h"

#include "platform/os/Settings.h"
#include "platform/util/Format.h"

HNxVersionInfo::HNxVersionInfo(bool running)
{
    if (running)
        *this = HNx::Settings().version;
}

HNxVersionInfo HNxVersionInfo::GetFromUniqueBuildIdentifier(uint32_t identifier)
{
    const auto bits = static_cast<int32_t>(identifier);
    // The masks also clear the sign bits that the shift brings in when the top bit is set.
    // 0x1E1000CC gives 30, 1, 0 and 204.
    return {bits >> 24 & 0xFF, bits >> 20 & 0xF, bits >> 16 & 0xF, bits & 0xFFFF};
}

uint32_t HNxVersionInfo::UniqueBuildIdentifier() const
{
    // Masking keeps an oversized part out of its neighbours: build 65537 is stored as 1.
    return (m_majorRelease & 0xFFu) << 24 | (m_minorRelease & 0xFu) << 20 | (m_featureTeam & 0xFu) << 16 |
           (m_build & 0xFFFFu);
}

std::wstring HNxVersionInfo::VersionLabel() const
{
    return HNx::FormatString16(L"{}.{} (Build {})", m_majorRelease, m_minorRelease, m_build);
}
