#pragma once

#include "kq/selection/FWxEntityFilterItem.h"
#include "kq/selection/FWxSelectSorter.h"
#include "kq/selection/FWxSelectionSetObserver.h"

#include <cctype>
#include <functional>

// A host in which letters are selected, so that a set and its reports can be written as text.

using Selection = SmartPtr<FWxSelection>;
using Set = SmartPtr<FWxSelectionSet>;

/// A capital is equal to its small letter, and a sorter may distinguish it. Many letters share a hash key.
class Letter : public FWxSelection
{
public:
    explicit Letter(char text, bool isHashed = true) : text(text), key(isHashed ? 1 + std::tolower(text) % 3 : 0) {}

    static char Of(const Selection& selection) { return static_cast<const Letter&>(*selection).text; }

    const HNxHierPath* GetHierPath(const std::type_info&, bool) override { return nullptr; }
    bool IsSameSelection(const Selection& other) const override
    {
        return std::tolower(text) == std::tolower(Of(other));
    }
    bool AllowSorterToDistinguishEqualSelections() const override { return std::isupper(text); }

    /// Vowels match the entity "*".
    bool MatchesEntity(const Selection& entity) const override
    {
        return Of(entity) == '*' && std::string_view("aeiou").find(text) != std::string_view::npos;
    }

    uint32_t HashKey() const override { return key; }
    std::wstring GetTypeName() const override { return L"Letter"; }
    int32_t GetSelectionType() const override { return FWxSelection::GetSelectionType(); }
    bool IsKindOf(int32_t type) const override { return FWxSelection::IsKindOf(type); }

    char text;
    uint32_t key;
};

inline Selection New(char text)
{
    return new Letter(text);
}

/// New objects, as they are written.
inline Set SetOf(std::string_view letters, bool areHashed = true)
{
    FWxSelectionList list;
    for (const char text : letters)
        list.push_back(new Letter(text, areHashed));
    const Set set = new FWxSelectionSet;
    set->SetSelections(list);
    return set;
}

inline std::string Text(const Set& set)
{
    std::string text;
    for (const auto& selection : set->GetSelections())
        text += Letter::Of(selection);
    return text;
}

/// Sorts in the order in which its letters are written.
class Alphabet : public FWxSelectSorter
{
public:
    explicit Alphabet(std::string order) : m_order(std::move(order)) {}

    std::wstring GetName() const override { return L"Alphabet"; }
    bool Precedes(const Selection& candidate, const Selection& existing) override
    {
        return m_order.find(Letter::Of(candidate)) < m_order.find(Letter::Of(existing));
    }
    void SetCacheActive(bool isActive) override { isCaching = isActive; }

    bool isCaching = false;

private:
    std::string m_order;
};

/// Translates one letter into another, or into nothing.
class Translation : public FWxEntityFilterItem
{
public:
    Translation(char from, char to, bool claims = true)
        : FWxEntityFilterItem(New(from), true), m_to(to), m_claims(claims)
    {}

    bool TranslateSelection(const Selection& selection, Selection& translated) override
    {
        if (!Qualify(selection))
            return false;
        if (m_to)
            translated = New(m_to);
        return m_claims;
    }

private:
    char m_to;
    bool m_claims;
};

/// Writes down what it hears: "+a" and "-a", "+[ab]" and "-[ab]" for groups, and a word for the rest.
class Listener : public FWxSelectionSetObserver
{
public:
    std::string Take() { return std::exchange(m_heard, {}); }

    void OnSelectionsAdded(Set group) override { Hear("+[" + Text(group) + "]"); }
    void OnSelectionAdded(Selection selection) override { Hear({'+', Letter::Of(selection)}); }
    void OnSelectionsRemoved(Set group) override { Hear("-[" + Text(group) + "]"); }
    void OnSelectionRemoved(Selection selection) override { Hear({'-', Letter::Of(selection)}); }
    void OnSetDeleted() override { Hear("deleted"); }
    void OnEndBatch() override { Hear("end"); }
    void OnCompositeChange() override { Hear("composite"); }

    using FWxSelectionSetObserver::DeleteThis;

    /// Runs after each call, and may delete the listener.
    std::function<void()> reaction;

private:
    void Hear(const std::string& call)
    {
        m_heard += (m_heard.empty() ? "" : " ") + call;
        if (const auto react = reaction)
            react();
    }

    std::string m_heard;
};
