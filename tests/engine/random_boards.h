#pragma once

#include <random>
#include <string>

// Boards for differential tests, from a fixed seed so that a failure can be replayed.
class RandomBoards
{
public:
    explicit RandomBoards(unsigned seed) : m_rng(seed) {}

    // A complete grid: a fixed grid with its digits relabelled, its rows shuffled inside their
    // bands, its bands shuffled, the same for columns, and maybe transposed.
    std::string Grid();
    // Each cell of a grid kept with the given probability: always solvable.
    std::string Puzzle(double keep);
    // `count` attempts to put a random digit into a random cell where it conflicts with nothing:
    // consistent, often without solution when dense.
    std::string Consistent(int count);
    // `count` random digits in random cells, conflicts allowed.
    std::string WithConflicts(int count);

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    double Probability() { return std::uniform_real_distribution<double>(0, 1)(m_rng); }

private:
    std::mt19937 m_rng;
};
