#include "engine/board.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Board, EmptyBoardIsConsistent)
{
    std::memset(g_nBoard, 0, sizeof g_nBoard);
    EXPECT_TRUE(IsBoardConsistent());
}
