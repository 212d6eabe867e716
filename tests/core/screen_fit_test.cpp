/*
 * Checks that MoveInside shifts a window into the available area without resizing it. Each FitCase
 * is one run of the single parameterised test, always against kArea.
 */
#include "core/screen_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tollory {
namespace {

struct FitCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  ScreenRect window;
  ScreenRect expected;
};

// The available area of a 960 x 540 screen (a 1920 x 1080 one at twice the scale) below a
// 30-pixel panel.
constexpr ScreenRect kArea{0, 30, 960, 510};

class MoveInsideTest : public testing::TestWithParam<FitCase> {};

TEST_P(MoveInsideTest, MovesJustEnoughAndKeepsTheSize) {
  const FitCase& c = GetParam();
  EXPECT_EQ(MoveInside(c.window, kArea), c.expected);
}

// The area ends at 960 across and 30 + 510 = 540 down. A window at 180 with height 470 ends at
// 650, so it moves up 110 to 70.
INSTANTIATE_TEST_SUITE_P(
    Places, MoveInsideTest,
    testing::Values(
        FitCase{"taller_part_below_moves_up", {304, 180, 470, 470}, {304, 70, 470, 470}},
        FitCase{"wholly_inside_unmoved", {100, 40, 300, 200}, {100, 40, 300, 200}},
        FitCase{"touching_the_edges_unmoved", {0, 30, 960, 510}, {0, 30, 960, 510}},
        FitCase{"past_the_bottom", {304, 208, 470, 450}, {304, 90, 470, 450}},
        FitCase{"past_the_right", {700, 100, 300, 200}, {660, 100, 300, 200}},
        FitCase{"above_and_left", {-50, 0, 300, 200}, {0, 30, 300, 200}},
        FitCase{
            "taller_than_the_area_keeps_its_top_inside", {10, 100, 300, 900}, {10, 30, 300, 900}},
        FitCase{
            "wider_than_the_area_keeps_its_left_inside", {-20, 40, 2000, 100}, {0, 40, 2000, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tollory
