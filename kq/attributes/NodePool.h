#pragma once

#include <cstddef>
#include <memory>
#include <vector>

/// Storage for the nodes of one node-based container, cut from large blocks: a node then costs neither a call to the
/// heap nor the heap's bookkeeping. The blocks go back to the heap when the last node does. All nodes have the size of
/// the first, and an alignment that the heap's blocks have.
class NodePool
{
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    void* Take(size_t size);
    void Give(void* node) noexcept;

private:
    static constexpr size_t kNodesPerBlock = 64;

    struct FreeNode
    {
        FreeNode* next;
    };

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    FreeNode* m_free = nullptr;
    std::byte* m_unused = nullptr; ///< In the last block.
    std::byte* m_end = nullptr;
    size_t m_taken = 0;
};

/// Takes single nodes from a pool, which must outlive every container that uses it. Arrays come from the heap, and so
/// does everything under the address sanitizer, which should see each node freed.
template <class T>
class NodePoolAllocator
{
public:
    using value_type = T;

#ifdef __SANITIZE_ADDRESS__
    static constexpr bool kIsPooled = false;
#else
    static constexpr bool kIsPooled = true;
#endif

    explicit NodePoolAllocator(NodePool& pool) : m_pool(&pool) {}
    template <class U>
    NodePoolAllocator(const NodePoolAllocator<U>& other) : m_pool(other.Pool())
    {}

    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    T* allocate(size_t count)
    {
        return kIsPooled && count == 1 ? static_cast<T*>(m_pool->Take(sizeof(T))) : std::allocator<T>().allocate(count);
    }
    void deallocate(T* storage, size_t count) noexcept
    {
        if (kIsPooled && count == 1)
            m_pool->Give(storage);
        else
            std::allocator<T>().deallocate(storage, count);
    }

    NodePool* Pool() const
    {
        return m_pool;
    }
    bool operator==(const NodePoolAllocator& other) const
    {
        return m_pool == other.m_pool;
    }

private:
    NodePool* m_pool;
};
