#include "kq/stylekinds/KQxHatchPatternManager.h"

#include "kq/Lengths.h"
#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace
{

// The ids that the built-in patterns get in an empty manager.
constexpr uint32_t kLastAnsiId = 8;
constexpr uint32_t kLastIsoId = 22;
constexpr uint32_t kFirstCustomId = 33;

constexpr double kDiagonalDegrees = 45.0;
constexpr double kStandardSpacingInCm = 0.3175;

bool CopyOut(const KQxHatchPattern* found, KQxHatchPattern& pattern)
{
    if (found)
        pattern = *found;
    return found != nullptr;
}

} // namespace

KQxHatchPatternManager::KQxHatchPatternManager()
{
    Clear();
}

void KQxHatchPatternManager::Clear()
{
    m_patterns.clear();
    m_offered.clear();
    AdoptLists();
}

void KQxHatchPatternManager::AdoptLists()
{
    m_lastId = 0;
    EnsureSolidPattern();
    m_positionOfId.clear();
    m_positionOfName.clear();
    for (size_t position = 0; position < m_patterns.size(); ++position)
        Index(position);
}

void KQxHatchPatternManager::EnsureSolidPattern()
{
    if (!m_patterns.empty() && m_patterns.front().Id() == KQxHatchPattern::kSolidId)
        return;
    KQxHatchPattern solid(KQxHatchPattern::SOLID_PATTERN, KQxHatchPattern::SOLID_PATTERN_DESC, {});
    solid.m_id = KQxHatchPattern::kSolidId;
    m_patterns.insert(m_patterns.begin(), solid);
    m_offered.insert(m_offered.begin(), solid.Id());
}

void KQxHatchPatternManager::Index(size_t position)
{
    m_positionOfId.try_emplace(m_patterns[position].Id(), position);
    m_positionOfName.try_emplace(HNx::MakeLowerString(m_patterns[position].Name()), position);
}

uint32_t KQxHatchPatternManager::NextId()
{
    if (m_lastId == 0 && !m_patterns.empty())
        m_lastId = std::ranges::max_element(m_patterns, {}, &KQxHatchPattern::Id)->Id();
    return ++m_lastId;
}

const KQxHatchPattern* KQxHatchPatternManager::Find(uint32_t id) const
{
    const auto found = m_positionOfId.find(id);
    return found != m_positionOfId.end() ? &m_patterns[found->second] : nullptr;
}

const KQxHatchPattern* KQxHatchPatternManager::Find(const std::wstring& name) const
{
    const auto found = m_positionOfName.find(HNx::MakeLowerString(name));
    return found != m_positionOfName.end() ? &m_patterns[found->second] : nullptr;
}

KQxHatchPattern* KQxHatchPatternManager::FindManagedPattern(const KQxHatchPattern& pattern)
{
    const std::wstring& solidName = KQxHatchPattern::SOLID_PATTERN;
    if (pattern.Name() != solidName || pattern.PatternLines().empty())
        return const_cast<KQxHatchPattern*>(Find(pattern.Name()));

    // A "SOLID" with lines displaces the solid fill only when no namesake has lines.
    const auto namesake = std::ranges::find_if(m_patterns, [&](const KQxHatchPattern& managed) {
        return !managed.PatternLines().empty() && HNx::EqualsNoCase(managed.Name(), solidName);
    });
    if (namesake != m_patterns.end())
        return &*namesake;
    return !m_patterns.empty() && m_patterns.front().Name() == solidName ? &m_patterns.front() : nullptr;
}

KQxHatchPatternManager::EAddResult KQxHatchPatternManager::AddManagedPattern(KQxHatchPattern& pattern, bool replace)
{
    if (KQxHatchPattern* managed = FindManagedPattern(pattern))
    {
        if (!replace)
            return EAddResult::kAlreadyManaged;
        const bool hadSameLines = pattern.IsSamePattern(*managed);
        pattern.m_id = managed->Id();
        *managed = pattern;
        return hadSameLines ? EAddResult::kReplacedWithSameLines : EAddResult::kReplaced;
    }

    pattern.m_id = NextId();
    m_patterns.push_back(pattern);
    Index(m_patterns.size() - 1);
    m_offered.push_back(pattern.Id());
    return EAddResult::kAdded;
}

bool KQxHatchPatternManager::AddManagedPatterns(Patterns& patterns, bool replace)
{
    bool tookAll = true;
    for (KQxHatchPattern& pattern : patterns)
        tookAll &= AddManagedPattern(pattern, replace) != EAddResult::kAlreadyManaged;
    return tookAll;
}

bool KQxHatchPatternManager::GetUnmodifiedPattern(const std::wstring& name, KQxHatchPattern& pattern) const
{
    return CopyOut(Find(name), pattern);
}

bool KQxHatchPatternManager::GetUnmodifiedPattern(uint32_t id, KQxHatchPattern& pattern) const
{
    return CopyOut(Find(id), pattern);
}

bool KQxHatchPatternManager::GetPattern(const std::wstring& name, KQxHatchPattern& pattern, bool diagonal) const
{
    if (!GetUnmodifiedPattern(name, pattern))
        return false;
    ApplyPatternModifiers(pattern, diagonal);
    return true;
}

bool KQxHatchPatternManager::GetPattern(uint32_t id, KQxHatchPattern& pattern, bool diagonal) const
{
    if (!GetUnmodifiedPattern(id, pattern))
        return false;
    ApplyPatternModifiers(pattern, diagonal);
    return true;
}

bool KQxHatchPatternManager::GetPatternModifiers(uint32_t id, double& angle, double& scale, bool diagonal)
{
    if (id > kLastIsoId)
        return false;
    // The ANSI patterns are defined diagonal, the ISO ones horizontal.
    const bool isAnsi = id <= kLastAnsiId;
    angle = (diagonal ? kDiagonalDegrees : 0.0) - (isAnsi ? kDiagonalDegrees : 0.0);
    scale = isAnsi ? kCmPerInch : kCmPerMillimetre;
    return true;
}

void KQxHatchPatternManager::ApplyPatternModifiers(KQxHatchPattern& pattern, bool diagonal)
{
    double angle = 0.0;
    double scale = 1.0;
    if (!GetPatternModifiers(pattern.Id(), angle, scale, diagonal))
        return;
    for (KQxHatchPatternLine& line : pattern.m_lines)
        line.TurnAndScale(angle, scale);
}

bool KQxHatchPatternManager::GetMinimumPatternSpacing(uint32_t id, double& spacing) const
{
    if (id < kFirstCustomId)
    {
        spacing = kStandardSpacingInCm;
        return true;
    }

    const KQxHatchPattern* pattern = Find(id);
    if (!pattern || pattern->PatternLines().empty())
        return false;
    const auto distance = [](const KQxHatchPatternLine& line) { return std::abs(line.Spacing()); };
    spacing = distance(*std::ranges::min_element(pattern->PatternLines(), {}, distance)) * kCmPerInch;
    return true;
}

bool KQxHatchPatternManager::IsSolidPattern(uint32_t id) const
{
    const KQxHatchPattern* pattern = Find(id);
    return pattern && IsSolidPattern(*pattern);
}

bool KQxHatchPatternManager::IsSolidPattern(const KQxHatchPattern& pattern)
{
    return pattern.Id() == KQxHatchPattern::kSolidId && pattern.PatternLines().empty();
}

bool KQxHatchPatternManager::GetHatchIsOffered(uint32_t id) const
{
    return HNx::Contains(m_offered, id);
}

void KQxHatchPatternManager::SetHatchIsOffered(uint32_t id, bool offered)
{
    const auto found = std::ranges::find(m_offered, id);
    if (offered && found == m_offered.end())
        m_offered.push_back(id);
    else if (!offered && found != m_offered.end())
        m_offered.erase(found);
}

void KQxHatchPatternManager::GetOfferedPatterns(Patterns& patterns) const
{
    const std::unordered_set<uint32_t> offered(m_offered.begin(), m_offered.end());
    std::ranges::copy_if(m_patterns, std::back_inserter(patterns),
                         [&](const KQxHatchPattern& pattern) { return offered.contains(pattern.Id()); });
}
