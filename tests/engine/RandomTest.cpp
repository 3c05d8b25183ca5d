/*
 * Checks the bounds of random ranges and that a seed alone fixes the sequence, both for a separate
 * RandomGenerator and for the static Random functions.
 */
#include "engine/Random.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <set>

using namespace td;

TEST(Random, IntegersExcludeTheUpperBoundFloatsIncludeBoth) {
    RandomGenerator g(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = g.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = g.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // Each of 0, 1 and 2 must turn up within the 5000 draws.
    EXPECT_EQ(seen.size(), 3u);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
    EXPECT_EQ(g.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
    World w;
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<size_t>(i)]);
    // The sequence is ours, not the standard library's: pinned so replays agree across builds
    // and platforms.
    RandomGenerator g(1);
    // Changing the generator's arithmetic or its mapping to a range breaks these values.
    EXPECT_EQ(g.Range(0, 1000000), 79557);
    EXPECT_EQ(g.Range(0, 1000000), 540522);
    EXPECT_FLOAT_EQ(RandomGenerator(2).Range(0.0f, 1.0f), 0.249463499f);
}
