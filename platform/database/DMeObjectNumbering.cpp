#include "platform/database/DMeObjectNumbering.h"

#include <algorithm>

namespace
{

constexpr size_t kLeastSlots = 64;
constexpr size_t kSlotsPerObject = 4;

/// Scatters the pages of memory but keeps the objects of one page together, since a save meets them one after another.
size_t HashOf(const void* object)
{
    constexpr size_t kPageBits = 14;
    constexpr size_t kAlignmentBits = 4;
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    const auto address = reinterpret_cast<uintptr_t>(object);
    return ((address >> kPageBits) * kGoldenRatio >> 32) + (address >> kAlignmentBits);
}

} // namespace

uint32_t DMeObjectNumbering::NumberOf(const DMeVMeta* object)
{
    if (m_objects.size() * kSlotsPerObject >= m_slots.size())
        Grow();
    uint32_t& number = SlotOf(object);
    if (number == 0)
    {
        m_objects.push_back(object);
        number = static_cast<uint32_t>(m_objects.size());
    }
    return number;
}

uint32_t& DMeObjectNumbering::SlotOf(const DMeVMeta* object)
{
    for (size_t slot = HashOf(object);; ++slot)
    {
        uint32_t& number = m_slots[slot & (m_slots.size() - 1)];
        if (number == 0 || m_objects[number - 1] == object)
            return number;
    }
}

void DMeObjectNumbering::Grow()
{
    m_slots.assign(std::max(kLeastSlots, 2 * m_slots.size()), 0);
    for (uint32_t number = 0; const DMeVMeta* object : m_objects)
        SlotOf(object) = ++number;
}
