#pragma once

#include "host/selection/SampleSelection.h"
#include "kq/selection/FWxSelectSorter.h"
#include "kq/selection/FWxSelectionFilter.h"

/// Accepts the shapes that are active. A shape's number is its subtype.
class SampleShapeFilterItem : public FWxTypeFilterItem
{
public:
    explicit SampleShapeFilterItem(std::initializer_list<SampleShape> activeShapes);

    bool Qualify(const SmartPtr<FWxSelection>& candidate) const override;
    std::wstring GetName() const override { return L"Shapes"; }
    std::wstring GetSubtypeName(int subtype) const override;
    int GetSubtypeCount() const override { return SampleSelection::kShapeCount; }
};

/// Accepts one body with its faces and edges, and has a set take the body for any of them.
class SampleWholeBodyFilterItem : public FWxEntityFilterItem
{
public:
    explicit SampleWholeBodyFilterItem(const SmartPtr<FWxSelection>& body)
        : FWxEntityFilterItem(body, true), m_body(body)
    {}

    bool TranslateSelection(const SmartPtr<FWxSelection>& selection, SmartPtr<FWxSelection>& translated) override;

private:
    SmartPtr<FWxSelection> m_body;
};

/// Orders by the names of the objects. Selections of other classes count as nameless.
class SampleNameSorter : public FWxSelectSorter
{
public:
    std::wstring GetName() const override { return L"By name"; }
    bool Precedes(const SmartPtr<FWxSelection>& candidate, const SmartPtr<FWxSelection>& existing) override;
};

/// The names of the selected objects in the set's order, with commas between them.
std::wstring SelectedNames(const FWxSelectionSet& set);
