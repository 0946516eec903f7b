/*
 * Keeps the entries of a style in two places: an ordered list that owns them, and an index by
 * internal name that merely borrows their pointers. Lookups by name go through the index, while
 * comparison, style replacement and the gathering of references walk the list and allow for null
 * in it. The functions here that change the list also bring the index up to date, since a pointer
 * left in it would outlive its entry. Assignment copies the entries of the other style into this
 * style's own segment, so two styles never share one.
 */
#include "kq/stylekinds/KQxObjectDefaultsStyle.h"

#include "kq/currency/KQxInternalNameUtil.h"
#include "kq/styles/KQxStylesManager.h"
#include "platform/util/Lookup.h"

#include <algorithm>

namespace
{

constexpr HNxStringResource kCollectionDisplayName = 0x602F0029;
constexpr uint32_t kSketchGeometryCategory = 2;
constexpr uint32_t kSketchTextCategory = 18;

bool AreEqual(const KQxObjectDefaultsStyleEntry* a, const KQxObjectDefaultsStyleEntry* b)
{
    // Compares what the entries hold, not their addresses. Two nulls are equal, but a null and an
    // entry are not.
    return a && b ? *a == *b : a == b;
}

} // namespace

KQxObjectDefaultsStyle::KQxObjectDefaultsStyle(const std::wstring& name, FWxStyleEditFlag editFlag,
                                               const std::vector<Entry*>& entries)
    : FWxStyle(name, editFlag), m_entries(entries.begin(), entries.end())
{
    RebuildIndex();
}

KQxObjectDefaultsStyle::~KQxObjectDefaultsStyle()
{
    DeleteEntries();
}

KQxObjectDefaultsStyle* KQxObjectDefaultsStyle::CreateStyle(DMeSegment* segment, const std::wstring& name,
                                                            FWxStyleEditFlag editFlag)
{
    return new (segment) KQxObjectDefaultsStyle(name, editFlag, {});
}

FWxStyle& KQxObjectDefaultsStyle::operator=(const FWxStyle& other)
{
    const auto* defaults = dynamic_cast<const KQxObjectDefaultsStyle*>(&other);
    return defaults ? *this = *defaults : *this;
}

KQxObjectDefaultsStyle& KQxObjectDefaultsStyle::operator=(const KQxObjectDefaultsStyle& other)
{
    // Without this check, self-assignment would needlessly replace each entry by a copy and
    // invalidate pointers that callers hold.
    if (&other == this)
        return *this;
    FWxStyle::operator=(other);

    // All copies are made before an old entry is deleted. Should one fail, their owners clean up
    // the earlier copies and the old list is still in place. Nulls are not copied, so the new list
    // can be shorter than the other one.
    std::vector<DMeOwned<Entry>> copies;
    for (const Entry* entry : other.m_entries)
    {
        if (entry)
            copies.emplace_back(new (GetSegment()) Entry(*entry));
    }
    DeleteEntries();
    for (DMeOwned<Entry>& copy : copies)
        m_entries.push_back(copy.release());
    RebuildIndex();
    return *this;
}

bool KQxObjectDefaultsStyle::operator==(const FWxStyle& other) const
{
    const auto* defaults = dynamic_cast<const KQxObjectDefaultsStyle*>(&other);
    return defaults && defaults->GetSegment() && FWxStyle::operator==(other) &&
           std::ranges::equal(m_entries, defaults->m_entries, AreEqual);
}

void KQxObjectDefaultsStyle::GetReferencedStyles(FWxStyleRefs& styles, Paths* paths, const std::wstring& prefix,
                                                 EGetReferencedStylesOptions options) const
{
    for (const Entry* entry : m_entries)
    {
        if (!entry)
            continue;
        GetReferencedStylesHelper(entry->ObjectStyle(), styles, paths, prefix, options);
        GetReferencedStylesHelper(entry->Layer(), styles, paths, prefix, options);
    }
}

void KQxObjectDefaultsStyle::DoReplaceStyle(const DMeRef<FWxStyle>& oldStyle, const DMeRef<FWxStyle>& newStyle)
{
    // Has no target when the new style is not a layer, and then the layers stay as they are.
    const DMeRef<KQxLayerStyle> newLayer = newStyle.As<KQxLayerStyle>();
    for (Entry* entry : m_entries)
    {
        if (!entry)
            continue;
        // The entry may still refuse the new style if it belongs to the wrong collection; the old
        // one then stays. An empty replacement changes nothing.
        if (entry->ObjectStyle() == oldStyle && newStyle.HasTarget())
            entry->ObjectStyle(newStyle);
        if (entry->Layer() == oldStyle && newLayer.HasTarget())
            entry->Layer(newLayer);
    }
}

std::wstring KQxObjectDefaultsStyle::GetStylesCollectionName() const
{
    return HNx::LoadHNxMessage(kCollectionDisplayName);
}

const std::string& KQxObjectDefaultsStyle::GetInternalStylesCollectionName() const
{
    return GetInternalStylesCollectionNameStatic();
}

const std::string& KQxObjectDefaultsStyle::GetInternalStylesCollectionNameStatic()
{
    return KQxStylesManager::c_ObjectDefaultsCollection;
}

bool KQxObjectDefaultsStyle::AddEntry(Entry* entry)
{
    // An entry listed twice would be deleted twice by DeleteEntries.
    if (!entry || HNx::Contains(m_entries, entry))
        return false;
    m_entries.push_back(entry);
    // Does not overwrite: if A and then B are added under the same name, the list holds A and B,
    // but the name still finds A. B is owned all the same and is deleted through the list.
    m_entriesByName.try_emplace(entry->InternalName(), entry);
    return true;
}

bool KQxObjectDefaultsStyle::RemoveEntry(const std::string& internalName)
{
    // The index decides which entry goes, and the list is then searched for that pointer, not for
    // the name. Other entries of the same name therefore stay listed.
    const auto indexed = m_entriesByName.extract(internalName);
    return indexed && std::erase(m_entries, indexed.mapped()) != 0;
}

KQxObjectDefaultsStyleEntry* KQxObjectDefaultsStyle::ObjectDefaultsEntry(const std::string& internalName) const
{
    return HNx::ValueOr(m_entriesByName, internalName, nullptr);
}

void KQxObjectDefaultsStyle::AddSketchEnvironmentEntries()
{
    const auto add = [this](const HNxMorvelinStringTranslator& translator, const DMeRef<KQxLayerStyle>& layer,
                            const DMeRef<FWxStyle>& objectStyle, uint32_t category) {
        AddEntry(new (GetSegment()) Entry(&translator, translator.InternalName(), layer, objectStyle, category));
    };
    // Both pointers stay valid while entries are added, because a growing list moves the pointers
    // and not the entries. If a sketch entry is missing, the new ones start without its styles.
    const Entry* geometry = ObjectDefaultsEntry("SketchGeometry");
    const Entry* text = ObjectDefaultsEntry("SketchText");
    const auto addEnvironment = [&](const auto& geometryTranslator, const auto& textTranslator) {
        // Geometry gets only a layer, even if the sketch entry has an object style; text takes
        // over both.
        add(geometryTranslator, geometry ? geometry->Layer() : nullptr, nullptr, kSketchGeometryCategory);
        add(textTranslator, text ? text->Layer() : nullptr, text ? text->ObjectStyle() : nullptr, kSketchTextCategory);
    };

    using namespace KQxInternalNameUtil;
    addEnvironment(UserDefinedSymbolGeometryStringTranslator(), UserDefinedSymbolTextStringTranslator());
    addEnvironment(BorderGeometryStringTranslator(), BorderTextStringTranslator());
    addEnvironment(TitleBlockGeometryStringTranslator(), TitleBlockTextStringTranslator());
}

void KQxObjectDefaultsStyle::RebuildIndex()
{
    // Walks the list in order and keeps the first entry of each name, the same choice that
    // AddEntry makes.
    m_entriesByName.clear();
    for (Entry* entry : m_entries)
    {
        if (entry)
            m_entriesByName.try_emplace(entry->InternalName(), entry);
    }
}

void KQxObjectDefaultsStyle::DeleteEntries()
{
    m_entriesByName.clear();
    // The member list is emptied before the first deletion, so nothing that runs during it can
    // reach a deleted entry through this style.
    for (const Entry* entry : std::exchange(m_entries, {}))
        DMe::Delete(entry);
}
