#include "kq/selection/FWxSelectionSetMgr.h"

#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxColorScheme.h"

namespace
{

constexpr PLxColor kDefaultPreviewColor{0.0f, 0.0f, 0.0f, 1.0f};
constexpr PLxColor kDefaultModifierColor{1.0f, 0.75f, 0.2f, 0.5f};

PLxColor SchemeColor(bool (IFxColorScheme::*query)(PLxColor&) const, const PLxColor& otherwise)
{
    const auto* scheme = DMe::StaticInterface<IFxColorScheme>();
    PLxColor color;
    return scheme && (scheme->*query)(color) ? color : otherwise;
}

/// Lets the mirror see the set's selections leave, and then gives them back to the set alone.
/// @param successor the set that feeds the Draw set from now on, whose selections stay drawn; may be null.
void StopMirroring(const SmartPtr<FWxSelectionSet>& set, FWxSelectionSetObserver* mirror,
                   const SmartPtr<FWxSelectionSet>& successor = nullptr)
{
    const auto snapshot = MakeSmartPtr<FWxSelectionSet>(set);
    if (successor)
        set->Intersect(successor);
    else
        set->RemoveAll();
    set->RemoveObserver(mirror);
    set->SetSelections(snapshot);
}

void DumpSet(const std::wstring& label, const FWxSelectionSet& set, DMeDumpChildren& children)
{
    if (set.IsEmpty())
        return;
    std::vector<const IDumpObj*> selections;
    for (const auto& selection : set.GetSelections())
        selections.push_back(selection.Get());
    children.AddGroup(L"[" + label + L"]", std::move(selections));
}

} // namespace

FWxSelectionSetMgr::FWxSelectionSetMgr()
{
    m_previewSet->SetColor(SchemeColor(&IFxColorScheme::GetPreviewColor, kDefaultPreviewColor));
    m_modifierSet->SetAlwaysVisible(true);
    m_modifierSet->SetColor(SchemeColor(&IFxColorScheme::GetModifierColor, kDefaultModifierColor));
    m_preSet->AddObserver(&m_preMirror);
}

FWxSelectionSetMgr::~FWxSelectionSetMgr()
{
    // All mirrors go first: an observer of a dying set may change another set, and the Draw set will be gone.
    m_preSet->RemoveObserver(&m_preMirror);
    for (const Mappers* mappers : {&m_namedSets, &m_highlightSets})
    {
        for (const auto& [name, mapper] : *mappers)
            mapper->Set()->RemoveObserver(mapper->Observer());
    }
}

SmartPtr<FWxSelectionSet> FWxSelectionSetMgr::Add(const std::wstring& name, SmartPtr<FWxSelectionSet> set)
{
    if (!set)
        set = new FWxSelectionSet;
    if (m_namedSets.empty())
        StopMirroring(m_preSet, &m_preMirror, set);
    Register(m_namedSets, name, set);
    return set;
}

SmartPtr<FWxSelectionSet> FWxSelectionSetMgr::Get(const std::wstring& name, bool create)
{
    const auto set = First(m_namedSets, name);
    return !set && create ? Add(name, nullptr) : set;
}

void FWxSelectionSetMgr::Remove(const std::wstring& name, SmartPtr<FWxSelectionSet> set)
{
    while (const auto mapper = Take(m_namedSets, name, set))
    {
        StopMirroring(mapper->Set(), mapper->Observer(), m_namedSets.empty() ? m_preSet : nullptr);
        if (m_namedSets.empty())
            m_preSet->AddObserver(&m_preMirror);
    }
}

void FWxSelectionSetMgr::RemoveAll()
{
    m_previewSet->RemoveAll();
    while (!m_namedSets.empty())
    {
        const auto mapper = std::move(m_namedSets.extract(m_namedSets.begin()).mapped());
        StopMirroring(mapper->Set(), mapper->Observer());
    }
    m_preSet->AddObserver(&m_preMirror);
}

SmartPtr<FWxSelectionSet> FWxSelectionSetMgr::GetHighlightSet(const std::wstring& name, bool create)
{
    m_highlightSetsTouched = true;
    auto set = First(m_highlightSets, name);
    if (!set && create)
    {
        set = new FWxSelectionSet;
        set->SetColorOverrideEnabled(false);
        Register(m_highlightSets, name, set);
    }
    return set;
}

void FWxSelectionSetMgr::RemoveHighlightSet(const std::wstring& name, SmartPtr<FWxSelectionSet> set)
{
    while (const auto mapper = Take(m_highlightSets, name, set))
    {
        const FWxSelectionList highlighted = mapper->Set()->GetSelections();
        mapper->Set()->RemoveAll();
        mapper->Set()->RemoveObserver(mapper->Observer());
        RedrawStillSelected(highlighted);
    }
}

void FWxSelectionSetMgr::RemoveAllHighlightSets()
{
    if (!m_highlightSetsTouched)
        return;
    Sets sets;
    GetHighlightSets(sets);
    for (const auto& set : sets)
        set->RemoveAll();
    m_highlightSetsTouched = false;
}

void FWxSelectionSetMgr::GetSelectionSets(Sets& sets) const
{
    sets.push_back(m_modifierSet);
    if (m_namedSets.empty())
        sets.push_back(m_preSet);
    for (const auto& [name, mapper] : m_namedSets)
        sets.push_back(mapper->Set());
}

void FWxSelectionSetMgr::GetHighlightSets(Sets& sets) const
{
    for (const auto& [name, mapper] : m_highlightSets)
        sets.push_back(mapper->Set());
}

void FWxSelectionSetMgr::Dump_Children(DMeDumpChildren& children) const
{
    DumpSet(L"PreviewSelectionSet", *m_previewSet, children);
    DumpSet(L"DrawSelectionSet", *m_drawSet, children);
    DumpSet(L"PreSelectionSet", *m_preSet, children);
    DumpSet(L"ModifierSelectionSet", *m_modifierSet, children);
    for (const auto& [name, mapper] : m_namedSets)
        DumpSet(name, *mapper->Set(), children);
}

SmartPtr<FWxSelectionSet> FWxSelectionSetMgr::First(const Mappers& mappers, const std::wstring& name)
{
    const auto [first, last] = mappers.equal_range(name);
    return first == last ? nullptr : first->second->Set();
}

std::unique_ptr<FWxSelectionSetMapper> FWxSelectionSetMgr::Take(Mappers& mappers, const std::wstring& name,
                                                                const SmartPtr<FWxSelectionSet>& set)
{
    for (auto [entry, last] = mappers.equal_range(name); entry != last; ++entry)
    {
        if (!set || entry->second->Set() == set)
            return std::move(mappers.extract(entry).mapped());
    }
    return nullptr;
}

void FWxSelectionSetMgr::Register(Mappers& mappers, const std::wstring& name, const SmartPtr<FWxSelectionSet>& set)
{
    auto mapper = std::make_unique<FWxSelectionSetMapper>(set, new FWxSelectionSetMgrObserver(this));
    set->AddObserver(mapper->Observer());
    mappers.emplace(name, std::move(mapper));
}

void FWxSelectionSetMgr::RedrawStillSelected(const FWxSelectionList& selections)
{
    Sets sets;
    GetSelectionSets(sets);
    for (const auto& set : sets)
    {
        for (const auto& selection : selections)
        {
            if (const auto own = set->Contains(selection))
                m_drawSet->Add(own);
        }
    }
}
