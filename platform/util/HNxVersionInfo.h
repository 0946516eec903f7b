#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>

/// A build of the product; all zero by default.
class KQ_API HNxVersionInfo
{
public:
    constexpr HNxVersionInfo() = default;
    constexpr HNxVersionInfo(int32_t majorRelease, int32_t minorRelease, int32_t featureTeam, int32_t build)
        : m_majorRelease(majorRelease), m_minorRelease(minorRelease), m_featureTeam(featureTeam), m_build(build)
    {}
    /// With true, the product that is running.
    explicit HNxVersionInfo(bool running);

    /// The inverse of UniqueBuildIdentifier.
    static HNxVersionInfo GetFromUniqueBuildIdentifier(uint32_t identifier);
    /// The build that wrote a stream, from the build identifier of the stream's schema.
    static HNxVersionInfo StreamInfo(uint32_t schemaBuild) { return GetFromUniqueBuildIdentifier(schemaBuild); }

    int32_t MajorRelease() const { return m_majorRelease; }
    int32_t MinorRelease() const { return m_minorRelease; }
    int32_t FeatureTeam() const { return m_featureTeam; }
    /// The build number.
    int32_t Moo() const { return m_build; }

    /// The stored form. From the top: 8 bits of major release, 4 of minor release, 4 of team, 16 of build number.
    uint32_t UniqueBuildIdentifier() const;
    /// Such as "30.1 (Build 204)".
    std::wstring VersionLabel() const;

    bool operator==(const HNxVersionInfo&) const = default;

private:
    int32_t m_majorRelease = 0;
    int32_t m_minorRelease = 0;
    int32_t m_featureTeam = 0;
    int32_t m_build = 0;
};
