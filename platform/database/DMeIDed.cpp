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

    uint64_t Add(DMeIDed* object)
    {
        const size_t slot = TakeSlot();
        m_entries[slot] = {(++m_serial << kSlotBits | slot) << 1, object};
        return m_entries[slot].identity;
    }

    void Remove(uint64_t identity)
    {
        m_entries[SlotOf(identity)] = {};
        m_freeSlots.push_back(SlotOf(identity));
    }

    DMeIDed* Find(uint64_t identity) const
    {
        const size_t slot = SlotOf(identity);
        return slot < m_entries.size() && m_entries[slot].identity == identity ? m_entries[slot].object : nullptr;
    }

private:
    static constexpr size_t kSlotBits = 27;
    static constexpr size_t kSlotCount = size_t{1} << kSlotBits;

    struct Entry
    {
        uint64_t identity = 0;
        DMeIDed* object = nullptr;
    };

    static size_t SlotOf(uint64_t identity) { return (identity >> 1) % kSlotCount; }

    size_t TakeSlot()
    {
        if (m_freeSlots.empty())
        {
            if (m_entries.size() == kSlotCount)
                throw std::bad_alloc();
            m_entries.emplace_back();
            return m_entries.size() - 1;
        }
        const size_t slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        return slot;
    }

    std::vector<Entry> m_entries;
    std::vector<size_t> m_freeSlots;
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
    return IdentityTable::Get().Find(m_value);
}
