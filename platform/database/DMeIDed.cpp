#include "platform/database/DMeIDed.h"

#include "platform/database/DMeMeta.h"
#include "platform/util/Immortal.h"

namespace
{

/// The living objects with identity. An identity is a serial number above a slot of the table above a clear low bit, so
/// identities order by age and one that has died is never taken for a later tenant of its slot.
class IdentityTable
{
public:
    static IdentityTable& Get()
    {
        // Never destroyed: static objects of any library may still resolve references.
        static const Immortal<IdentityTable> table;
        return *table;
    }

    /// @return the object's identity.
    uint64_t Add(DMeIDed* object)
    {
        const size_t slot = TakeSlot();
        m_slots[slot] = reinterpret_cast<uintptr_t>(object);
        return (++m_serial << kSlotBits | slot) << 1;
    }

    void Remove(uint64_t identity)
    {
        // The slot that was freed last is the first to be taken again.
        const size_t slot = SlotOf(identity);
        m_slots[slot] = m_firstFree << 1 | kFree;
        m_firstFree = slot;
    }

    /// The object in the identity's slot, which may be a later one; null when the slot is free.
    DMeIDed* TenantOf(uint64_t identity) const
    {
        const size_t slot = SlotOf(identity);
        const uintptr_t tenant = slot < m_slots.size() ? m_slots[slot] : kFree;
        return tenant & kFree ? nullptr : reinterpret_cast<DMeIDed*>(tenant);
    }

private:
    static constexpr size_t kSlotBits = 27;
    static constexpr size_t kSlotCount = size_t{1} << kSlotBits;
    static constexpr uintptr_t kFree = 1; ///< Marks a slot that holds the next free one rather than an object.
    static constexpr size_t kNoSlot = kSlotCount;

    static size_t SlotOf(uint64_t identity) { return (identity >> 1) % kSlotCount; }

    size_t TakeSlot()
    {
        if (m_firstFree == kNoSlot)
        {
            if (m_slots.size() == kSlotCount)
                throw std::bad_alloc();
            m_slots.emplace_back();
            return m_slots.size() - 1;
        }
        return std::exchange(m_firstFree, m_slots[m_firstFree] >> 1);
    }

    /// Each the address of its object, or a free one.
    std::vector<uintptr_t> m_slots;
    size_t m_firstFree = kNoSlot;
    uint64_t m_serial = 0;
};

} // namespace

const DMeMetaType& _InitMeta(const DMeIDed*)
{
    return kPlatformLibrary.Abstract<DMeIDed, DMeVMeta>(L"DMeIDed", HNxGUID("0B1C5E52-6F0A-4E37-9D51-3A7C20E4B102"), 0);
}

DMeIDed::DMeIDed() : m_identity(IdentityTable::Get().Add(this)) {}

DMeIDed::DMeIDed(const DMeIDed& other) : DMeVMeta(other), m_identity(IdentityTable::Get().Add(this)) {}

DMeIDed::~DMeIDed()
{
    IdentityTable::Get().Remove(m_identity);
}

DMeIDed& DMeIDed::operator=(const DMeIDed& other)
{
    DMeVMeta::operator=(other);
    return *this;
}

void DMeIDed::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    DMeVMeta::Dump_Attributes(attributes);
    attributes.Add(L"Identity", m_identity);
}

const DMeMetaType* DMeIDed::GetMeta() const
{
    return _GetMeta(this);
}

DMeRefBase::DMeRefBase(const DMeIDed* target) : m_value(target ? target->m_identity : 0) {}

DMeIDed* DMeRefBase::GetTarget() const
{
    DMeIDed* tenant = IdentityTable::Get().TenantOf(m_value);
    return tenant && tenant->m_identity == m_value ? tenant : nullptr;
}
