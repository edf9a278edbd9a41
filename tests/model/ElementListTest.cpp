// The element lists take their nodes from one pool that every list of every model shares, on
// whatever thread the list lives: a batch run reads a model on one thread while another thread
// has lists of its own, and nodes move between models when one takes the elements of another.
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "model/ElementList.h"

namespace {

int* Tag(std::uintptr_t n)
{
    return reinterpret_cast<int*>(n * 8);
}

// Builds, thins, splices and empties lists many times over, and says whether every list held
// exactly what it should at every step.
bool Churn(std::uintptr_t seed)
{
    for (int round = 0; round < 20; ++round) {
        ElementList<int*> kept, moved;
        for (std::uintptr_t i = 0; i < 2000; ++i)
            (i % 2 ? moved : kept).push_back(Tag(seed * 100000 + i));
        // Nodes freed here are taken again below, by this thread or another.
        moved.remove_if([](int* p) { return reinterpret_cast<std::uintptr_t>(p) % 3 == 0; });
        kept.splice(kept.begin(), moved);
        if (!moved.empty())
            return false;
        std::uintptr_t odd = 0, even = 0;
        for (int* p : kept) {
            const std::uintptr_t i = reinterpret_cast<std::uintptr_t>(p) / 8 - seed * 100000;
            if (i >= 2000)
                return false;
            ++(i % 2 ? odd : even);
        }
        if (even != 1000 || odd == 0 || odd >= 1000)
            return false;
    }
    return true;
}

} // namespace

TEST(ElementList, ListsOnSeveralThreadsAtOnceKeepTheirOwnNodes)
{
    std::vector<std::thread> threads;
    std::vector<char> sound(4, 0);
    for (std::uintptr_t t = 0; t < sound.size(); ++t)
        threads.emplace_back([&sound, t] { sound[t] = Churn(t + 1); });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t t = 0; t < sound.size(); ++t)
        EXPECT_TRUE(sound[t]) << "thread " << t;
}

TEST(ElementList, NodesMoveBetweenListsAndOutliveTheListTheyCameFrom)
{
    ElementList<int*> survivor;
    {
        ElementList<int*> donor;
        for (std::uintptr_t i = 1; i <= 100; ++i)
            donor.push_back(Tag(i));
        survivor.splice(survivor.end(), donor, donor.begin(), std::next(donor.begin(), 50));
        EXPECT_EQ(donor.size(), 50u);
    }
    // The donor is gone with its own nodes; the spliced ones are the survivor's now.
    ASSERT_EQ(survivor.size(), 50u);
    std::uintptr_t expected = 1;
    for (int* p : survivor)
        EXPECT_EQ(p, Tag(expected++));
    survivor.clear();
    EXPECT_TRUE(survivor.empty());
}
