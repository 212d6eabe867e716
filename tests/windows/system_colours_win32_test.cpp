#include "host/win/system_colours_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace tollory {
namespace {

TEST(Win32SystemColoursTest, ColoursTheProgramUsesAreTheDesktops) {
  const Win32SystemColours colours;
  for (const int index : {10, 15}) {  // the active border and the button face
    const auto rgb = colours.Rgb(index);
    ASSERT_TRUE(rgb.has_value()) << index;
    EXPECT_EQ(*rgb, GetSysColor(index)) << index;
    EXPECT_EQ(*rgb & 0xFF000000u, 0u) << index;
    // The desktop's own brush for the index paints the same colour.
    LOGBRUSH brush{};
    ASSERT_NE(GetObjectW(GetSysColorBrush(index), sizeof brush, &brush), 0) << index;
    EXPECT_EQ(*rgb, brush.lbColor) << index;
  }
}

TEST(Win32SystemColoursTest, IndexesTheDesktopDoesNotHave) {
  const Win32SystemColours colours;
  for (const int index : {-1, 31, 1000}) {
    EXPECT_FALSE(colours.Rgb(index).has_value()) << index;
  }
}

}  // namespace
}  // namespace tollory
