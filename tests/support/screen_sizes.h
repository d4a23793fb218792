#pragma once
// Cases run at several screen sizes, named "540x960" and so on.
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace bm::testing {

using ScreenSize = std::pair<int, int>;

inline std::string screenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

}  // namespace bm::testing
