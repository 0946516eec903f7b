#pragma once

#include <cstdint>
#include <vector>

class DMeVMeta;

/// Numbers objects from 1 as they are first met, without reading them. Internal to the database.
class DMeObjectNumbering
{
public:
    uint32_t NumberOf(const DMeVMeta* object);

    /// In the order of their numbers.
    const std::vector<const DMeVMeta*>& Objects() const { return m_objects; }

private:
    /// The slot that holds the object's number, or the empty one that it would take.
    uint32_t& SlotOf(const DMeVMeta* object);
    void Grow();

    std::vector<const DMeVMeta*> m_objects;
    std::vector<uint32_t> m_slots; ///< A flat hash table, at most a quarter full; 0 is empty.
};
