// The lists a model keeps its elements in. A std::list takes each node from the heap on its own,
// among the elements and their texts, so that walking the list of a large model met a cache miss
// at every node: recording an undo state of 30,000 elements spent a fifth of its time stepping
// from node to node. The nodes of every model's lists come from one pool instead, packed side by
// side in large blocks, where a walk finds the next node in the same or the next cache line.
// The pool is shared by every list, so that nodes still move between models (splice) freely.
#pragma once

#include <cstddef>
#include <list>
#include <memory>

namespace element_list {

// The size of a node the pool hands out: a list node of one pointer. Larger requests go to the
// heap as before.
constexpr std::size_t kNodeBytes = 3 * sizeof(void*);

void* TakeNode();
void GiveNode(void* node) noexcept;

} // namespace element_list

template <typename T> class PooledNodes {
public:
    using value_type = T;

    PooledNodes() noexcept = default;
    template <typename U> PooledNodes(const PooledNodes<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (Pooled(n))
            return static_cast<T*>(element_list::TakeNode());
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (Pooled(n))
            element_list::GiveNode(p);
        else
            std::allocator<T>().deallocate(p, n);
    }

    template <typename U> bool operator==(const PooledNodes<U>&) const noexcept { return true; }
    template <typename U> bool operator!=(const PooledNodes<U>&) const noexcept { return false; }

private:
    static constexpr bool Pooled(std::size_t n)
    {
        return n == 1 && sizeof(T) <= element_list::kNodeBytes && alignof(T) <= alignof(void*);
    }
};

template <typename T> using ElementList = std::list<T, PooledNodes<T>>;
