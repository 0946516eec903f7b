#pragma once

#include "kq/currency/KQxPathedObject.h"
#include "kq/selection/IndexedSelections.h"
#include "platform/graphics/PLxColor.h"

class FWxSelectionFilter;
class FWxSelectionSetObserver;
class FWxSelectSorter;

/// An ordered, observed collection of selections. Only Add and AddMultipleAPI apply the set's filter, sorter and
/// maximum size. A null selection is ignored everywhere; a set or a filter that is passed must not be null unless that
/// is said.
///
/// An observer hears of a change after it has been made. It may then change the set and add or remove observers,
/// but whoever changes a set must keep it alive until the call returns.
class KQ_API FWxSelectionSet : public CountedObj
{
public:
    /// A size that the host may set. No set applies it by itself.
    static constexpr uint64_t kSelectionSetDefaultMaxSize = 250;
    static constexpr uint64_t kSelectionSetNoLimitSet = 0;
    static constexpr uint64_t kSelectionSetNoLimitForce = 0xFFFFFFFFFFFFFFFF;

    /// On the selection heap, which belongs to the user-interface thread.
    /// @throws std::bad_alloc
    static void* operator new(size_t size) { return FWxSelection::operator new(size); }
    static void operator delete(void* memory) { FWxSelection::operator delete(memory); }

    /// An empty set in the default colour of the host's colour scheme.
    FWxSelectionSet();

    /// A snapshot: the source's selections, colour, base priority and always-visible flag, and nothing else.
    explicit FWxSelectionSet(const SmartPtr<FWxSelectionSet>& source);

    /// A copy takes everything, the observers too: they must outlive it or be removed from it. They are told nothing.
    /// @{
    FWxSelectionSet(const FWxSelectionSet& other);
    FWxSelectionSet& operator=(const FWxSelectionSet& other);
    /// @}

    ~FWxSelectionSet() override;

    const PLxColor& GetColor() const { return m_look.color; }
    void SetColor(const PLxColor& color) { m_look.color = color; }
    int GetBasePriority() const { return m_look.basePriority; }
    void SetBasePriority(int priority) { m_look.basePriority = priority; }
    bool GetAlwaysVisible() const { return m_look.isAlwaysVisible; }
    void SetAlwaysVisible(bool isAlwaysVisible) { m_look.isAlwaysVisible = isAlwaysVisible; }
    bool IsColorOverrideEnabled() const { return m_options.isColorOverrideEnabled; }
    void SetColorOverrideEnabled(bool isEnabled) { m_options.isColorOverrideEnabled = isEnabled; }

    /// Whether a selection's place is sought from the back, which is quick when selections arrive nearly in order.
    bool GetOptInsertion() const { return m_options.optInsertion; }
    void SetOptInsertion(bool optInsertion) { m_options.optInsertion = optInsertion; }

    /// Takes effect at the next add, which drops the last selections of the set, not the oldest.
    uint64_t GetMaxSize() const { return m_options.maxSize; }
    void SetMaxSize(uint64_t maxSize) { m_options.maxSize = maxSize; }

    /// Not owned; may be null. The filter only translates what is added: it is never asked to qualify it.
    void SetSelectionFilter(FWxSelectionFilter* filter) { m_options.filter = filter; }

    /// Neither owned nor counted; may be null. The sorter's cache is active until the sorter is replaced.
    FWxSelectSorter* GetSelectionSorter() const { return m_options.sorter; }
    void SetSelectionSorter(FWxSelectSorter* sorter);

    /// Makes every report stop in the debugger first.
    void BreakOnChange(bool breakOnChange) { m_options.breakOnChange = breakOnChange; }

    bool IsEmpty() const { return GetSelections().empty(); }
    const FWxSelectionList& GetSelections() const { return m_selections.List(); }

    /// The set's own selection that is equal to this one; null when there is none.
    SmartPtr<FWxSelection> Contains(const SmartPtr<FWxSelection>& selection) const;
    bool Contains(const SmartPtr<FWxSelectionSet>& other) const;

    /// Whether both hold the very same objects in the same order. A null set is unequal.
    /// @{
    bool IsEqual(const SmartPtr<FWxSelectionSet>& other) const;
    bool IsEqual(const FWxSelectionList& selections) const { return GetSelections() == selections; }
    /// @}

    /// Whether any selection qualifies. With a null filter all do.
    bool AnySelected(const FWxSelectionFilter* filter) const;

    /// Appends the target of each selection.
    void ConvertTo(KQxPathedObjects* objects) const;

    void Add(const SmartPtr<FWxSelection>& selection);

    /// Adds each selection of the other set, which may be null. What was added is reported as one group, and then what
    /// it displaced; only pruning is reported at once.
    void AddMultipleAPI(const SmartPtr<FWxSelectionSet>& other);

    /// These tell no observer. They do nothing when the set contains the selection, or lacks the very object that marks
    /// the place.
    /// @{
    void Insert(const SmartPtr<FWxSelection>& anchor, const SmartPtr<FWxSelection>& selection, bool before);
    void Replace(const SmartPtr<FWxSelection>& old, const SmartPtr<FWxSelection>& selection);
    /// @}

    void Remove(const SmartPtr<FWxSelection>& selection);
    void RemoveAll();

    /// Takes the source's selections as they are, in one composite change.
    void SetSelections(const SmartPtr<FWxSelectionSet>& source);

    /// Takes the selections as they are, and tells no observer.
    void SetSelections(const FWxSelectionList& selections);

    void Union(const SmartPtr<FWxSelectionSet>& other);

    /// Reports a removed group even when it is empty.
    void Intersect(const SmartPtr<FWxSelectionSet>& other);

    void Subtract(const SmartPtr<FWxSelectionSet>& other) { Subtract(other->GetSelections()); }
    void Subtract(const FWxSelectionList& selections);

    /// Appends those of the source's selections that qualify and are not here yet.
    void Populate(const SmartPtr<FWxSelectionSet>& source, const FWxSelectionFilter* filter);

    /// Replaces the selections by their translations, unless there are none. The old ones are not reported removed.
    void TranslateSelections(const FWxSelectionFilter* filter);

    /// Toggles each selection of the window, in one composite change.
    void ExecuteCtrlWndSelect(const SmartPtr<FWxSelectionSet>& window);
    void ExecuteShiftWndSelect(const SmartPtr<FWxSelectionSet>& window) { Union(window); }

    /// Not owned. A new observer is first told of what the set holds already.
    void AddObserver(FWxSelectionSetObserver* observer);
    void RemoveObserver(FWxSelectionSetObserver* observer);

private:
    class Adder;

    /// How the host shows the set.
    struct Look
    {
        PLxColor color{0.0f, 0.0f, 0.0f, 1.0f};
        int basePriority = 0;
        bool isAlwaysVisible = false;
    };

    /// What a snapshot leaves behind.
    struct Options
    {
        bool optInsertion = false;
        bool breakOnChange = false;
        bool isColorOverrideEnabled = true;
        FWxSelectionFilter* filter = nullptr;
        FWxSelectSorter* sorter = nullptr;
        uint64_t maxSize = kSelectionSetNoLimitSet;
    };

    FWxSelectionSet(IndexedSelections selections, const Look& look);

    /// In a batch, what would be reported is collected in the two sets instead.
    void AddImpl(const SmartPtr<FWxSelection>& selection, SmartPtr<FWxSelectionSet>& added,
                 SmartPtr<FWxSelectionSet>& removed, bool batch);

    /// @return how many selections were dropped.
    int32_t Prune();

    /// Change the list and report the group, unless it is empty.
    /// @{
    void AppendGroup(const SmartPtr<FWxSelectionSet>& group);
    void EraseGroup(const SmartPtr<FWxSelectionSet>& group);
    /// @}

    bool HasObserver(const FWxSelectionSetObserver* observer) const;
    template <class Call>
    void ForEachObserver(Call call);
    template <class Subject>
    void Report(SmartPtr<Subject> subject, void (FWxSelectionSetObserver::*tell)(SmartPtr<Subject>));
    void NotifyObservers(const SmartPtr<FWxSelection>& selection, bool added);
    void NotifyObservers(const SmartPtr<FWxSelectionSet>& group, bool added);
    void StartNotificationOfCompositeEvent() { m_isInCompositeChange = true; }
    void EndNotificationOfCompositeEvent();

    IndexedSelections m_selections;
    std::list<FWxSelectionSetObserver*> m_observers;
    Look m_look;
    Options m_options;
    bool m_isInCompositeChange = false;
};
