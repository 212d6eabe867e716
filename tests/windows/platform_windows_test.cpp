// The set of host services the program uses on Windows.
#include <gtest/gtest.h>
#include <windows.h>

#include "host/platform_services.h"

namespace tollory {
namespace {

TEST(WindowsPlatformTest, ColoursAndDataFolderAreWindowsOwn) {
  const PlatformServices platform = MakePlatformServices();
  EXPECT_EQ(platform.dataFolder.native(), L"c:\\Tavo Project");
  for (const int index : {10, 15}) {
    EXPECT_EQ(platform.systemColours->Rgb(index), GetSysColor(index)) << index;
  }
  // Windows names its system-information program in the registry and nowhere else.
  EXPECT_FALSE(platform.ownSysInfo);
}

}  // namespace
}  // namespace tollory
