#pragma once

#include "platform/util/Immortal.h"

#include <algorithm>
#include <functional>
#include <vector>

/// The process-wide list of the living Ts, which add and remove themselves. Internal to the database.
template <class T>
class DMeRegistry
{
public:
    static void Add(T* entry) { Entries().push_back(entry); }
    static void Remove(T* entry) { std::erase(Entries(), entry); }
    static const std::vector<T*>& All() { return Entries(); }

    template <class Key, class KeyOf>
    static T* Find(const Key& key, KeyOf keyOf)
    {
        const auto found = std::ranges::find(Entries(), key, keyOf);
        return found == Entries().end() ? nullptr : *found;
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
        static Immortal<std::vector<T*>> entries;
        return *entries;
    }
};
