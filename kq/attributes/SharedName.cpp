#include "kq/attributes/SharedName.h"

#include "platform/util/Immortal.h"

#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>

/// The texts held, each under a view of itself. A text is added and taken out under the guard.
struct SharedName::Texts
{
    std::mutex guard;
    std::unordered_map<std::wstring_view, std::unique_ptr<Entry>> entries;
};

/// The names that a thread met last. Most holders take one of a few names, which they then find here without a look-up
/// or a lock; being held here, these are never freed under them. Hosts tend to repeat names in one order, so the search
/// starts after the name found last.
struct SharedName::Recent
{
    static constexpr size_t kCount = 8;

    const SharedName* Find(std::wstring_view text)
    {
        for (size_t step = 1; step <= kCount; ++step)
        {
            const size_t slot = (last + step) % kCount;
            if (names[slot].m_entry && names[slot].m_entry->text == text)
            {
                last = slot;
                return &names[slot];
            }
        }
        return nullptr;
    }

    void Add(const SharedName& name)
    {
        last = next++ % kCount;
        names[last] = name;
    }

    std::array<SharedName, kCount> names;
    size_t last = 0;
    size_t next = 0;
};

SharedName::Texts& SharedName::TheTexts()
{
    // Names may still be let go of while the process ends.
    static const Immortal<Texts> texts;
    return *texts;
}

const std::wstring& SharedName::Empty()
{
    static const std::wstring empty;
    return empty;
}

SharedName::SharedName(std::wstring_view text)
{
    if (text.empty())
        return;
    thread_local Recent recent;
    if (const SharedName* found = recent.Find(text))
    {
        m_entry = found->m_entry;
        AddHolder();
        return;
    }

    Texts& texts = TheTexts();
    {
        const std::scoped_lock lock(texts.guard);
        if (const auto found = texts.entries.find(text); found != texts.entries.end())
        {
            m_entry = found->second.get();
            AddHolder();
        }
        else
        {
            auto entry = std::make_unique<Entry>(text);
            m_entry = entry.get();
            texts.entries.emplace(m_entry->text, std::move(entry));
        }
    }
    recent.Add(*this);
}

SharedName& SharedName::operator=(const SharedName& other)
{
    if (m_entry != other.m_entry)
        *this = SharedName(other);
    return *this;
}

SharedName& SharedName::operator=(SharedName&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_entry = std::exchange(other.m_entry, nullptr);
    }
    return *this;
}

void SharedName::Release()
{
    if (!m_entry)
        return;
    // Without the guard only a holder can add a holder, so the last one needs the guard against a look-up alone.
    size_t holders = m_entry->holders.load(std::memory_order_relaxed);
    while (holders > 1 && !m_entry->holders.compare_exchange_weak(holders, holders - 1, std::memory_order_release,
                                                                  std::memory_order_relaxed))
    {}
    if (holders <= 1)
    {
        Texts& texts = TheTexts();
        const std::scoped_lock lock(texts.guard);
        if (m_entry->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            texts.entries.erase(texts.entries.find(m_entry->text));
    }
    m_entry = nullptr;
}
