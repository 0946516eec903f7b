/*
 * Filters, replaces and sorts selections by what SampleSelection::From reveals about them. The
 * shape filter tests the subtype, the whole-body filter substitutes its body for what it accepts,
 * and the sorter and the name list share NameOf.
 */
#include "host/selection/SampleSelectionRules.h"

#include "platform/util/HNxString.h"

namespace
{

std::wstring NameOf(const SmartPtr<FWxSelection>& selection)
{
    const SampleSelection* sample = SampleSelection::From(selection);
    return sample ? sample->Name() : std::wstring();
}

} // namespace

SampleShapeFilterItem::SampleShapeFilterItem(std::initializer_list<SampleShape> activeShapes)
    : FWxTypeFilterItem(typeid(SampleSelection), BitFlag(SampleSelection::kShapeCount) - 1, true)
{
    // Everything is switched off first, so that just the listed shapes end up active; an empty
    // list accepts nothing.
    ActivateSubtypes(UINT32_MAX, false);
    for (const SampleShape shape : activeShapes)
        ActivateSubtype(static_cast<int>(shape), true);
}

bool SampleShapeFilterItem::Qualify(const SmartPtr<FWxSelection>& candidate) const
{
    const SampleSelection* sample = SampleSelection::From(candidate);
    // An inactive filter accepts nothing, nor does a selection of another class pass.
    return IsActive() && sample && IsSubtypeActive(static_cast<int>(sample->Shape()));
}

std::wstring SampleShapeFilterItem::GetSubtypeName(int subtype) const
{
    return SampleSelection::ShapeName(static_cast<SampleShape>(subtype));
}

bool SampleWholeBodyFilterItem::TranslateSelection(const SmartPtr<FWxSelection>& selection,
                                                   SmartPtr<FWxSelection>& translated)
{
    if (!Qualify(selection))
        return false;
    // Written on success alone. Two edges of the body both turn into the same body selection.
    translated = m_body;
    return true;
}

bool SampleNameSorter::Precedes(const SmartPtr<FWxSelection>& candidate, const SmartPtr<FWxSelection>& existing)
{
    // A strict comparison: of two equal names neither precedes the other, and an empty name comes
    // before the rest.
    return HNx::OrdinalLess()(NameOf(candidate), NameOf(existing));
}

std::wstring SelectedNames(const FWxSelectionSet& set)
{
    std::wstring names;
    // The comma depends on the text so far, so "Plate" and "Pin" give "Plate, Pin" with none in
    // front.
    for (const auto& selection : set.GetSelections())
        names += (names.empty() ? L"" : L", ") + NameOf(selection);
    return names;
}
