#include <gtest/gtest.h>

#include "runtime/strings.h"

TEST(Strings, Placeholder) { EXPECT_EQ(3, LEN("abc")); }
