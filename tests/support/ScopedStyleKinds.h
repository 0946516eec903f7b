#pragma once

#include "kq/styles/KQxStylesFactory.h"

#include <algorithm>

/// Forgets, when it ends, the style kinds that were registered while it lived. A kind that was registered before keeps
/// whatever functions it has then.
class ScopedStyleKinds
{
public:
    ScopedStyleKinds() : m_registered(StyleKinds::RegisteredNames()) {}
    ScopedStyleKinds(const ScopedStyleKinds&) = delete;
    ScopedStyleKinds& operator=(const ScopedStyleKinds&) = delete;

    ~ScopedStyleKinds()
    {
        for (const std::string& name : StyleKinds::RegisteredNames())
        {
            if (!std::ranges::binary_search(m_registered, name))
                StyleKinds::Unregister(name);
        }
    }

private:
    const std::vector<std::string> m_registered;
};
