#pragma once

#include "platform/database/DMe.h"

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

/// Allocates in the segment of its owner, or on the heap for an owner that lies in none.
template <class T>
class DMeAllocator
{
public:
    using value_type = T;

    /// The owner may still be under construction.
    explicit DMeAllocator(const void* owner) : m_segment(DMe::SegmentAt(reinterpret_cast<uintptr_t>(owner))) {}

    template <class U>
    DMeAllocator(const DMeAllocator<U>& other) : m_segment(other.GetSegment())
    {}

    T* allocate(size_t count) { return static_cast<T*>(DMe::Allocate(count * sizeof(T), m_segment)); }
    void deallocate(T* storage, size_t) { DMe::Free(storage); }

    DMeSegment* GetSegment() const { return m_segment; }
    bool operator==(const DMeAllocator&) const = default;

private:
    DMeSegment* m_segment;
};

/// A standard container whose storage lies where the container itself does, or where the owner that it was made for
/// does. Copying, moving and swapping between segments carry the elements over and leave the storage behind.
template <class Base>
class DMeContainer : public Base
{
    using Allocator = typename Base::allocator_type;

public:
    DMeContainer() : Base(Allocator(this)) {}
    /// Empty, with its storage where the owner lies rather than where the container does: for a container that the
    /// owner keeps apart from itself.
    explicit DMeContainer(const void* owner) : Base(Allocator(owner)) {}
    DMeContainer(const DMeContainer& other) : Base(other, Allocator(this)) {}
    DMeContainer(DMeContainer&& other) : Base(std::move(other), Allocator(this)) {}
    DMeContainer(std::initializer_list<typename Base::value_type> values) : Base(values, Allocator(this)) {}
    template <class Iterator>
    DMeContainer(Iterator first, Iterator last) : Base(first, last, Allocator(this))
    {}

    DMeContainer& operator=(const DMeContainer&) = default;
    DMeContainer& operator=(DMeContainer&&) = default;

    void swap(DMeContainer& other) { *this = std::exchange(other, std::move(*this)); }
    friend void swap(DMeContainer& a, DMeContainer& b) { a.swap(b); }
};

template <class T>
using DMeVector = DMeContainer<std::vector<T, DMeAllocator<T>>>;

template <class Key, class Value, class Less = std::less<>>
using DMeMap = DMeContainer<std::map<Key, Value, Less, DMeAllocator<std::pair<const Key, Value>>>>;
