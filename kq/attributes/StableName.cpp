/*
 * Switches a name from a shared entry to a text of its own on the first Text call, by one atomic
 * exchange.
 */
#include "kq/attributes/StableName.h"

#include <memory>

const std::wstring& StableName::Text() const
{
    uintptr_t held = m_held.load(std::memory_order_acquire);
    if (IsKept(held))
        return KeptOf(held).text;
    // Of two threads that hand it out at once, the first to put its text here wins.
    auto kept = std::make_unique<Kept>(Shared());
    const uintptr_t made = reinterpret_cast<uintptr_t>(kept.get()) | kKeptMark;
    if (!m_held.compare_exchange_strong(held, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return KeptOf(held).text;
    // The temporary gives back the holder that this had; the Kept has its own.
    Attach(held);
    return kept.release()->text;
}

SharedName StableName::Shared() const
{
    const uintptr_t held = m_held.load(std::memory_order_acquire);
    if (IsKept(held))
        return KeptOf(held).shared;
    // Attach adds no holder, so one is added for the result beside the one still held here.
    SharedName name = Attach(held);
    name.AddHolder();
    return name;
}

void StableName::SetKept(Kept& kept, SharedName name)
{
    kept.text = name.Text();
    kept.shared = std::move(name);
}
