#pragma once

#include "kq/selection/FWxSelectionSetMapper.h"
#include "kq/selection/FWxSelectionSetMgrObserver.h"
#include "platform/util/HNxString.h"

#include <map>

/// The selection sets of one view or document. Its Draw set mirrors what is to be drawn as selected: the highlight
/// sets, and the named sets or, while there is none, the Pre set. The Draw set keeps no counts, so a selection leaves
/// it as soon as any one of these drops it.
///
/// Names are case-sensitive, and several sets may have one name.
class KQ_API FWxSelectionSetMgr
{
public:
    using Sets = std::list<SmartPtr<FWxSelectionSet>>;

    FWxSelectionSetMgr();
    FWxSelectionSetMgr(const FWxSelectionSetMgr&) = delete;
    FWxSelectionSetMgr& operator=(const FWxSelectionSetMgr&) = delete;
    virtual ~FWxSelectionSetMgr();

    const SmartPtr<FWxSelectionSet>& GetPreviewSelectionSet() const { return m_previewSet; }
    const SmartPtr<FWxSelectionSet>& GetDrawSelectionSet() const { return m_drawSet; }
    const SmartPtr<FWxSelectionSet>& GetPreSelectionSet() const { return m_preSet; }
    const SmartPtr<FWxSelectionSet>& GetModifierSelectionSet() const { return m_modifierSet; }

    /// Registers the set, or a new one for null, and returns it.
    SmartPtr<FWxSelectionSet> Add(const std::wstring& name, SmartPtr<FWxSelectionSet> set);

    /// The first set of that name; null when there is none and none is to be created.
    SmartPtr<FWxSelectionSet> Get(const std::wstring& name, bool create);

    /// Removes that set of the name or, for null, all of them. A removed set keeps its selections, although its
    /// observers hear them leave and come back.
    void Remove(const std::wstring& name, SmartPtr<FWxSelectionSet> set);

    /// Removes every named set and empties the Preview set.
    void RemoveAll();

    SmartPtr<FWxSelectionSet> GetHighlightSet(const std::wstring& name, bool create);

    /// Empties and removes that set of the name or, for null, all of them. What is still selected stays drawn.
    void RemoveHighlightSet(const std::wstring& name, SmartPtr<FWxSelectionSet> set);

    /// Only empties the sets, and only when GetHighlightSet has been called since the last time.
    void RemoveAllHighlightSets();

    /// Appends the Modifier set, and then the named sets in name order or, when there is none, the Pre set.
    void GetSelectionSets(Sets& sets) const;

    /// Appends them in name order.
    void GetHighlightSets(Sets& sets) const;

    /// A group for each standard or named set that is not empty.
    void Dump_Children(DMeDumpChildren& children) const;

private:
    using Mappers = std::multimap<std::wstring, std::unique_ptr<FWxSelectionSetMapper>, HNx::OrdinalLess>;

    static SmartPtr<FWxSelectionSet> First(const Mappers& mappers, const std::wstring& name);

    /// Takes out the first entry of that name that holds the set, or any set for null. Null when there is none.
    static std::unique_ptr<FWxSelectionSetMapper> Take(Mappers& mappers, const std::wstring& name,
                                                       const SmartPtr<FWxSelectionSet>& set);

    void Register(Mappers& mappers, const std::wstring& name, const SmartPtr<FWxSelectionSet>& set);
    void RedrawStillSelected(const FWxSelectionList& selections);

    Mappers m_namedSets;
    Mappers m_highlightSets;
    bool m_highlightSetsTouched = false;
    SmartPtr<FWxSelectionSet> m_previewSet = new FWxSelectionSet;
    SmartPtr<FWxSelectionSet> m_drawSet = new FWxSelectionSet;
    SmartPtr<FWxSelectionSet> m_preSet = new FWxSelectionSet;
    SmartPtr<FWxSelectionSet> m_modifierSet = new FWxSelectionSet;
    FWxSelectionSetMgrObserver m_preMirror{this};
};
