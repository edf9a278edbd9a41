#include "model/ElementList.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace element_list {

namespace {

// 64 KiB a block: a model of 30,000 elements takes a dozen.
constexpr std::size_t kNodesPerBlock = (64 * 1024) / kNodeBytes;

struct FreeNode {
    FreeNode* next;
};

// Lists may be made and destroyed on any thread (a batch run reads on one, the tests on
// several), hence the lock. It is held for a few instructions: a mutex's lock and unlock cost
// more than the heap had, and giving a 30,000-element undo state back takes 60,000 nodes.
// Blocks are never given back: a model read again takes the same nodes, and freed nodes stay
// poisoned under the address sanitizer, so a list node used after its element left the list is
// still reported.
struct Pool {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    FreeNode* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    std::vector<std::unique_ptr<char[]>> blocks;
};

Pool& ThePool()
{
    // Never destroyed: a list of a model that outlives the others (one held by a static) would
    // otherwise give its nodes back to a pool that is gone.
    static Pool* pool = new Pool;
    return *pool;
}

class Hold {
public:
    explicit Hold(Pool& held) : pool(held)
    {
        while (pool.busy.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~Hold() { pool.busy.clear(std::memory_order_release); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    Pool& pool;
};

} // namespace

void* TakeNode()
{
    Pool& pool = ThePool();
    Hold hold(pool);
    if (pool.free) {
        FreeNode* node = pool.free;
        ASAN_UNPOISON_MEMORY_REGION(node, kNodeBytes);
        pool.free = node->next;
        return node;
    }
    if (pool.next == pool.end) {
        pool.blocks.emplace_back(new char[kNodesPerBlock * kNodeBytes]);
        pool.next = pool.blocks.back().get();
        pool.end = pool.next + kNodesPerBlock * kNodeBytes;
        ASAN_POISON_MEMORY_REGION(pool.next, kNodesPerBlock * kNodeBytes);
    }
    void* node = pool.next;
    pool.next += kNodeBytes;
    ASAN_UNPOISON_MEMORY_REGION(node, kNodeBytes);
    return node;
}

void GiveNode(void* node) noexcept
{
    Pool& pool = ThePool();
    Hold hold(pool);
    auto* freed = static_cast<FreeNode*>(node);
    freed->next = pool.free;
    pool.free = freed;
    ASAN_POISON_MEMORY_REGION(freed, kNodeBytes);
}

} // namespace element_list
