// A freshly reset headless system around each test.
#pragma once
#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace platform_test {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }
  void TearDown() override { platform::headless::Reset(); }
};

}  // namespace platform_test
