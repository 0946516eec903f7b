#pragma once

#include "platform/util/Immortal.h"

#include <algorithm>
#include <functional>
#include <vector>

/// The process-wide list of the living Ts, which add and remove themselves. The oldest comes first.
template <class T>
class InstanceRegistry
{
public:
    static void Add(T* entry) { Entries().push_back(entry); }
    static void Remove(T* entry) { std::erase(Entries(), entry); }
    static const std::vector<T*>& All() { return Entries(); }

    /// The first that fits; null when there is none.
    template <class Predicate>
    static T* FindIf(Predicate fits)
    {
        const auto found = std::ranges::find_if(Entries(), fits);
        return found == Entries().end() ? nullptr : *found;
    }

    template <class Key, class KeyOf>
    static T* Find(const Key& key, KeyOf keyOf)
    {
        return FindIf([&](T* entry) { return std::invoke(keyOf, entry) == key; });
    }

    /// Visits the entries that exist at the call and still do when their turn comes.
    template <class Visit>
    static void ForEach(Visit visit)
    {
        for (T* entry : std::vector<T*>(Entries()))
        {
            if (std::ranges::count(Entries(), entry) != 0)
                visit(*entry);
        }
    }

private:
    static std::vector<T*>& Entries()
    {
        // Never destroyed: the entries are often static objects of other libraries.
        static const Immortal<std::vector<T*>> entries;
        return *entries;
    }
};
