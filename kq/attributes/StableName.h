#pragma once

#include "kq/attributes/SharedName.h"

#include <atomic>
#include <cstdint>
#include <string>

/// The name of an object, shared with equal names as SharedName is until it is first handed out by reference. From
/// then on the object keeps a text of its own, into which later names are written, so that what was handed out stays
/// valid while the object lives and reads the current name. Several threads may read one name at once, also as it is
/// first handed out; setting it is a change like any other.
class KQ_API StableName
{
public:
    /// The empty name.
    StableName() = default;
    explicit StableName(SharedName&& name) : m_held(Detach(name)) {}
    /// A copy takes the other's name, never its text: each object keeps its own.
    StableName(const StableName& other) : StableName(other.Shared()) {}
    StableName& operator=(const StableName& other)
    {
        Set(other.Shared());
        return *this;
    }
    ~StableName()
    {
        const uintptr_t held = m_held.load(std::memory_order_relaxed);
        if (IsKept(held))
            delete &KeptOf(held);
        else
            Attach(held);
    }

    void Set(SharedName name)
    {
        const uintptr_t held = m_held.load(std::memory_order_relaxed);
        if (IsKept(held))
            return SetKept(KeptOf(held), std::move(name));
        m_held.store(Detach(name), std::memory_order_release);
        Attach(held);
    }

    /// Valid while this lives, and reads the current name. The first call makes the text that is handed out (a string
    /// on the heap), which is kept.
    const std::wstring& Text() const;

    /// The name without handing it out. Valid until the name is set again or this goes.
    const std::wstring& Current() const
    {
        const uintptr_t held = m_held.load(std::memory_order_acquire);
        if (IsKept(held))
            return KeptOf(held).text;
        return held ? reinterpret_cast<const SharedName::Entry*>(held)->text : SharedName::Empty();
    }

    SharedName Shared() const;

private:
    /// The name once it has been handed out. The shared name is kept beside the text for the copies, and so that a
    /// thread that was reading its text while another made this one can go on.
    struct Kept
    {
        explicit Kept(SharedName name) : shared(std::move(name)), text(shared.Text()) {}

        SharedName shared;
        std::wstring text;
    };

    /// Set in what is held when it is a Kept rather than a shared name's text.
    static constexpr uintptr_t kKeptMark = 1;

    static bool IsKept(uintptr_t held) { return (held & kKeptMark) != 0; }
    static Kept& KeptOf(uintptr_t held) { return *reinterpret_cast<Kept*>(held & ~kKeptMark); }

    /// What the name holds, to be held here instead.
    static uintptr_t Detach(SharedName& name)
    {
        return reinterpret_cast<uintptr_t>(std::exchange(name.m_entry, nullptr));
    }
    /// The shared name that was held here, to be held by the result instead.
    static SharedName Attach(uintptr_t held)
    {
        SharedName name;
        name.m_entry = reinterpret_cast<SharedName::Entry*>(held);
        return name;
    }

    static void SetKept(Kept& kept, SharedName name);

    /// A shared name's entry, or a Kept with the mark.
    mutable std::atomic<uintptr_t> m_held = 0;
};
