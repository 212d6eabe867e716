#include "core/contrast.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tollory {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kButtonFace{240, 240, 240};
constexpr Rgb kMidGrey{110, 110, 110};  // just darker than the point where black and white tie

TEST(ContrastTest, RatiosOfKnownPairs) {
  EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kWhite, kBlack), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kRed, kRed), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kBlack, kRed), 5.25, 0.01);
  EXPECT_NEAR(ContrastRatio(kWhite, kRed), 4.0, 0.01);
  EXPECT_NEAR(ContrastRatio(kWhite, kBlue), 8.59, 0.01);
  // The smallest step of a channel near black still counts (the straight part of the curve).
  EXPECT_GT(ContrastRatio(Rgb{1, 1, 1}, kBlack), 1.0);
}

// A grey's luminance is the sRGB curve itself (the weights add up to 1): every channel value
// on it matches the curve as std::pow works it out.
TEST(ContrastTest, LuminanceFollowsTheSrgbCurveForEveryChannel) {
  for (int channel = 0; channel < 256; ++channel) {
    const double c = channel / 255.0;
    const double expected = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    const auto value = static_cast<std::uint8_t>(channel);
    EXPECT_NEAR(RelativeLuminance(Rgb{value, value, value}), expected, 1e-12 * expected + 1e-15)
        << channel;
  }
}

struct ReadableCase {
  const char* name;
  Rgb background;
  Rgb text;
};

class ReadableTextTest : public testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableTextTest, TakesTheStrongerOfBlackAndWhite) {
  const ReadableCase& c = GetParam();
  EXPECT_EQ(ReadableTextOn(c.background), c.text);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, ReadableTextTest,
                         testing::Values(ReadableCase{"red", kRed, kBlack},
                                         ReadableCase{"button_face", kButtonFace, kBlack},
                                         ReadableCase{"white", kWhite, kBlack},
                                         ReadableCase{"black", kBlack, kWhite},
                                         ReadableCase{"blue", kBlue, kWhite},
                                         ReadableCase{"dark_green", Rgb{0, 64, 0}, kWhite},
                                         ReadableCase{"mid_grey", kMidGrey, kWhite}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DisabledTextTest, KeepsTheLeastContrastButFadesOnEveryBackground) {
  // Every grey and a sweep of hues, the hardest (middle) greys included.
  for (int level = 0; level <= 255; level += 3) {
    for (const Rgb background :
         {Rgb{static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
              static_cast<std::uint8_t>(level)},
          Rgb{static_cast<std::uint8_t>(level), 0, 0}, Rgb{0, static_cast<std::uint8_t>(level), 0},
          Rgb{0, 0, static_cast<std::uint8_t>(level)},
          Rgb{255, static_cast<std::uint8_t>(level), 0}}) {
      const Rgb disabled = DisabledTextOn(background);
      const double disabledContrast = ContrastRatio(disabled, background);
      EXPECT_GE(disabledContrast, kDisabledTextContrast) << level;
      // Still told apart from an enabled caption wherever that has room above the least.
      const double enabledContrast = ContrastRatio(ReadableTextOn(background), background);
      if (enabledContrast > kDisabledTextContrast + 1) {
        EXPECT_LT(disabledContrast, enabledContrast - 0.5) << level;
      }
    }
  }
}

}  // namespace
}  // namespace tollory
