#include "kq/currency/KQxPath.h"

#include "platform/database/DMeIDed.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxAssemblyPathUtil.h"
#include "platform/interfaces/IFxOccurrencePathUtil.h"
#include "platform/interfaces/IFxSelectionRoot.h"

namespace
{

KQxPath::PassiveIds IdsOf(const UFRxPassiveOccPath& path)
{
    return {path.Ids().begin(), path.Ids().end()};
}

} // namespace

KQxPath::KQxPath(DMeDatabase* start) : m_forms(kOccurrencePath | kPassivePath), m_start(start) {}

KQxPath::KQxPath(DMeDatabase* start, const PassiveIds& ids, const Databases& chain)
    : KQxPath(kPassivePath, start, PassiveIds(ids), Databases(chain))
{}

KQxPath::KQxPath(EPathType form, DMeDatabase* start, PassiveIds&& ids, Databases&& chain)
    : m_passiveIds(std::move(ids)), m_forms(form), m_chain(std::move(chain)), m_start(start)
{}

KQxPath::KQxPath(EPathType form, References&& references, DMeDatabase* start, DMeDatabase* end)
    : m_forms(form), m_start(start)
{
    if (!m_start && !references.empty())
        m_start = DMe::DatabaseOf(references.front().GetTarget());

    const auto descendTo = [this](DMeDatabase* database) {
        if (database && database != End())
            m_chain.push_back(database);
    };
    for (const DMeRef<DMeIDed>& reference : references)
        descendTo(DMe::DatabaseOf(reference.GetTarget()));
    descendTo(end);

    // Each occurrence is a level, even one that stays in its database.
    if (form == kOccurrencePath && m_chain.size() != references.size())
        m_chain.push_back(end);
    (form == kOccurrencePath ? m_occurrencePath : m_assemblyPath) = std::move(references);
}

void KQxPath::ConvertTo(EPathType form) const
{
    if (Test(form))
        return;

    // The services write only to the mutable members.
    auto& path = const_cast<KQxPath&>(*this);
    if (form == kAssemblyPath)
        path.BuildAssemblyPath();
    else if (form == kOccurrencePath)
        path.BuildOccurrencePath();
    else if (form == kPassivePath)
        path.BuildPassivePath();
    Set(form);
}

void KQxPath::BuildAssemblyPath()
{
    ConvertTo(kOccurrencePath);
    if (m_occurrencePath.empty())
    {
        if (auto* root = DMe::InterfaceOf<IFxSelectionRoot>(m_start))
            root->FillAssemblyPath(*this);
    }
    else if (auto* assemblies = DMe::StaticInterface<IFxAssemblyPathUtil>())
    {
        assemblies->FillAssemblyPath(*this);
    }
}

void KQxPath::BuildOccurrencePath()
{
    if (Test(kPassivePath))
    {
        if (auto* occurrences = DMe::StaticInterface<IFxOccurrencePathUtil>())
            occurrences->FillOccurrencePath(*this);
    }
    else if (auto* assemblies = DMe::StaticInterface<IFxAssemblyPathUtil>())
    {
        assemblies->FillOccurrencePath(*this);
    }
}

void KQxPath::BuildPassivePath()
{
    if (Test(kAssemblyPath))
    {
        if (auto* assemblies = DMe::StaticInterface<IFxAssemblyPathUtil>())
            m_passiveIds = IdsOf(assemblies->GetActiveOccPath(*this).PassiveOccPath());
        return;
    }
    ConvertTo(kOccurrencePath);
    if (auto* occurrences = DMe::StaticInterface<IFxOccurrencePathUtil>())
        occurrences->FillPassivePath(*this);
}

const KQxPath::References& KQxPath::GetReferences(EPathType form) const
{
    ConvertTo(form);
    return HeldReferences(form);
}

const KQxPath::PassiveIds& KQxPath::GetPassiveReferences(EPathType form) const
{
    if (Test(kPassivePath))
        return m_passiveIds;
    if (!Test(kAssemblyPath))
    {
        ConvertTo(form);
        return m_passiveIds;
    }

    // Ids that are got this way do not count as held: the next call asks again.
    auto* assemblies = DMe::StaticInterface<IFxAssemblyPathUtil>();
    if (UFRxPassiveOccPath passive; assemblies && assemblies->GetPassiveOccPath(*this, passive))
        m_passiveIds = IdsOf(passive);
    return m_passiveIds;
}

uint32_t KQxPath::PassiveReference(EPathType form, uint32_t index) const
{
    ConvertTo(form);
    return GetPassiveReferences(kPassivePath)[index];
}

uint32_t KQxPath::ReferenceCount(EPathType form) const
{
    ConvertTo(form);
    return static_cast<uint32_t>(form == kPassivePath ? m_passiveIds.size() : GetReferences(form).size());
}

void KQxPath::TransferReferences(EPathType form, const KQxPath& other)
{
    if (form == kAssemblyPath)
        m_assemblyPath = other.m_assemblyPath;
    else if (form == kOccurrencePath)
        m_occurrencePath = other.m_occurrencePath;
    else
        m_passiveIds = other.m_passiveIds;
    Set(form);
}

std::strong_ordering KQxPath::Compare(const KQxPath& other) const
{
    if (this == &other)
        return std::strong_ordering::equal;
    if (const auto order = std::compare_three_way()(m_start, other.m_start); order != 0)
        return order;
    if (const auto order = m_chain <=> other.m_chain; order != 0)
        return order;

    // A form that both hold is compared as it stands; only one that a side lacks needs building.
    for (const EPathType form : {kAssemblyPath, kOccurrencePath})
    {
        const bool held = Test(form);
        const bool otherHeld = other.Test(form);
        if (!held && !otherHeld)
            continue;
        const References& references = held ? HeldReferences(form) : GetReferences(form);
        const References& otherReferences = otherHeld ? other.HeldReferences(form) : other.GetReferences(form);
        if (const auto order = references <=> otherReferences; order != 0)
            return order;
    }

    const bool held = Test(kPassivePath);
    const bool otherHeld = other.Test(kPassivePath);
    if (!held && !otherHeld)
        return std::strong_ordering::equal;
    const PassiveIds& ids = held ? m_passiveIds : PassiveOccurrencePath();
    return ids <=> (otherHeld ? other.m_passiveIds : other.PassiveOccurrencePath());
}

bool KQxPath::operator==(const KQxPath& other) const
{
    return Compare(other) == 0;
}

bool KQxPath::operator<(const KQxPath& other) const
{
    return Compare(other) < 0;
}
