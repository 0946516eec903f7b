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

KQxPath::KQxPath(const KQxPath& other) : CountedObj(other), m_forms(other.m_forms), m_start(other.m_start)
{
    if (!other.IsBare())
        m_levels = std::make_unique<Levels>(*other.m_levels);
}

KQxPath::KQxPath(KQxPath&& other) : CountedObj(other), m_forms(other.m_forms), m_start(other.m_start)
{
    if (!other.IsBare())
        m_levels = std::make_unique<Levels>(std::move(*other.m_levels));
}

KQxPath& KQxPath::operator=(const KQxPath& other)
{
    if (this != &other)
    {
        if (m_levels || !other.IsBare())
            Forms() = other.Held();
        m_forms = other.m_forms;
        m_start = other.m_start;
    }
    return *this;
}

KQxPath& KQxPath::operator=(KQxPath&& other)
{
    if (this != &other)
    {
        if (m_levels || !other.IsBare())
            Forms() = other.m_levels ? std::move(*other.m_levels) : Levels();
        m_forms = other.m_forms;
        m_start = other.m_start;
    }
    return *this;
}

KQxPath::~KQxPath() = default;

const KQxPath::Levels& KQxPath::Held() const
{
    static const Levels none;
    return m_levels ? *m_levels : none;
}

KQxPath::Levels& KQxPath::Forms() const
{
    if (!m_levels)
        m_levels = std::make_unique<Levels>();
    return *m_levels;
}

KQxPath::KQxPath(DMeDatabase* start, const PassiveIds& ids, const Databases& chain)
    : KQxPath(kPassivePath, start, PassiveIds(ids), Databases(chain))
{}

KQxPath::KQxPath(EPathType form, DMeDatabase* start, PassiveIds&& ids, Databases&& chain)
    : m_forms(form), m_start(start)
{
    if (ids.empty() && chain.empty())
        return;
    Levels& levels = Forms();
    levels.passiveIds = std::move(ids);
    levels.chain = std::move(chain);
}

KQxPath::KQxPath(EPathType form, References&& references, DMeDatabase* start, DMeDatabase* end)
    : m_forms(form), m_start(start)
{
    if (!m_start && !references.empty())
        m_start = DMe::DatabaseOf(references.front().GetTarget());

    Databases chain;
    const auto descendTo = [&](DMeDatabase* database) {
        if (database && database != (chain.empty() ? m_start : chain.back()))
            chain.push_back(database);
    };
    for (const DMeRef<DMeIDed>& reference : references)
        descendTo(DMe::DatabaseOf(reference.GetTarget()));
    descendTo(end);

    // Each occurrence is a level, even one that stays in its database.
    if (form == kOccurrencePath && chain.size() != references.size())
        chain.push_back(end);
    if (chain.empty() && references.empty())
        return;
    Levels& levels = Forms();
    levels.chain = std::move(chain);
    (form == kOccurrencePath ? levels.occurrencePath : levels.assemblyPath) = std::move(references);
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
    if (Held().occurrencePath.empty())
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
            Forms().passiveIds = IdsOf(assemblies->GetActiveOccPath(*this).PassiveOccPath());
        return;
    }
    ConvertTo(kOccurrencePath);
    if (auto* occurrences = DMe::StaticInterface<IFxOccurrencePathUtil>())
        occurrences->FillPassivePath(*this);
}

const KQxPath::References& KQxPath::GetReferences(EPathType form) const
{
    ConvertTo(form);
    return form == kOccurrencePath ? Forms().occurrencePath : Forms().assemblyPath;
}

const KQxPath::PassiveIds& KQxPath::GetPassiveReferences(EPathType form) const
{
    if (Test(kPassivePath))
        return Forms().passiveIds;
    if (!Test(kAssemblyPath))
    {
        ConvertTo(form);
        return Forms().passiveIds;
    }

    // Ids that are got this way do not count as held: the next call asks again.
    auto* assemblies = DMe::StaticInterface<IFxAssemblyPathUtil>();
    if (UFRxPassiveOccPath passive; assemblies && assemblies->GetPassiveOccPath(*this, passive))
        Forms().passiveIds = IdsOf(passive);
    return Forms().passiveIds;
}

uint32_t KQxPath::PassiveReference(EPathType form, uint32_t index) const
{
    ConvertTo(form);
    return GetPassiveReferences(kPassivePath)[index];
}

uint32_t KQxPath::ReferenceCount(EPathType form) const
{
    ConvertTo(form);
    return static_cast<uint32_t>(form == kPassivePath ? Held().passiveIds.size() : GetReferences(form).size());
}

void KQxPath::TransferReferences(EPathType form, const KQxPath& other)
{
    if (form == kAssemblyPath)
        Forms().assemblyPath = other.Held().assemblyPath;
    else if (form == kOccurrencePath)
        Forms().occurrencePath = other.Held().occurrencePath;
    else if (this != &other)
        Forms().passiveIds = other.Held().passiveIds;
    Set(form);
}

std::strong_ordering KQxPath::Compare(const KQxPath& other) const
{
    if (this == &other)
        return std::strong_ordering::equal;
    if (const auto order = std::compare_three_way()(m_start, other.m_start); order != 0)
        return order;
    if (const auto order = Held().chain <=> other.Held().chain; order != 0)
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
    const PassiveIds& ids = held ? Held().passiveIds : PassiveOccurrencePath();
    return ids <=> (otherHeld ? other.Held().passiveIds : other.PassiveOccurrencePath());
}

bool KQxPath::operator==(const KQxPath& other) const
{
    return Compare(other) == 0;
}

bool KQxPath::operator<(const KQxPath& other) const
{
    return Compare(other) < 0;
}
