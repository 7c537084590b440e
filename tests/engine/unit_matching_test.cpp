#include "engine/unit_matching.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Every assignment of distinct digits to the open cells (those with candidates) that gives each
// needed digit a cell, tried one by one: `kept[k]` collects the digits cell k takes in any.
void CollectAssignments(const unsigned edges[9], unsigned needed, int k, unsigned usedDigits,
                        int assigned[9], unsigned kept[9], bool& any)
{
    if (k == 9) {
        if ((needed & ~usedDigits) != 0)
            return;
        any = true;
        for (int i = 0; i < 9; ++i)
            if (edges[i])
                kept[i] |= 1u << assigned[i];
        return;
    }
    if (edges[k] == 0) {
        CollectAssignments(edges, needed, k + 1, usedDigits, assigned, kept, any);
        return;
    }
    for (int d = 0; d < 9; ++d) {
        if (!(edges[k] >> d & 1u) || (usedDigits >> d & 1u))
            continue;
        assigned[k] = d;
        CollectAssignments(edges, needed, k + 1, usedDigits | 1u << d, assigned, kept, any);
    }
}

} // namespace

TEST(UnitMatching, KeepsExactlyTheDigitsSomeAssignmentGivesEachCell)
{
    // Full units (as many open cells as digits they use) and slack ones (fewer cells than
    // digits, some of them needed all the same): a candidate no assignment uses must go, one
    // that some assignment uses must stay, and a unit without any assignment must be refuted.
    std::mt19937 rng(20);
    int refuted = 0, narrowed = 0;
    for (int round = 0; round < 4000; ++round) {
        unsigned edges[9] = {};
        const int open = std::uniform_int_distribution<int>(1, 7)(rng);
        const int density = std::uniform_int_distribution<int>(2, 6)(rng);
        for (int k = 0; k < open; ++k)
            for (int d = 0; d < 9; ++d)
                if (std::uniform_int_distribution<int>(0, 9)(rng) < density)
                    edges[(k * 4) % 9] |= 1u << d;
        unsigned used = 0;
        for (unsigned e : edges)
            used |= e;
        unsigned needed = 0;
        if (round % 2 == 1)
            for (int d = 0; d < 9; ++d)
                if ((used >> d & 1u) && std::uniform_int_distribution<int>(0, 3)(rng) == 0)
                    needed |= 1u << d;

        unsigned expected[9] = {};
        int assigned[9] = {};
        bool any = false;
        CollectAssignments(edges, needed, 0, 0, assigned, expected, any);

        unsigned kept[9];
        for (int k = 0; k < 9; ++k)
            kept[k] = edges[k];
        const bool matched = KeepMatchableDigits(kept, needed);
        ASSERT_EQ(matched, any) << "round " << round;
        if (!any) {
            ++refuted;
            continue;
        }
        for (int k = 0; k < 9; ++k) {
            ASSERT_EQ(kept[k], expected[k]) << "round " << round << " cell " << k;
            narrowed += kept[k] != edges[k];
        }
    }
    // Both outcomes, and candidates removed, must have been seen.
    EXPECT_GT(refuted, 100);
    EXPECT_GT(narrowed, 100);
}
