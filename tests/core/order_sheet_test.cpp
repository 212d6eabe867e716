#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/order_sheet.h"

namespace tollory {
namespace {

using Messages = std::vector<std::string>;

bool AnyChange(const SheetChanges& changes) {
  for (const std::uint8_t row : changes.rows) {
    if (row != 0) return true;
  }
  return changes.ageGroup || changes.brandText || changes.totalText;
}

constexpr ShoeType kCrosstrainers = 0, kBasketball = 1, kFitness = 2, kRunning = 3, kWalking = 4;

class OrderSheetTest : public ::testing::Test {
 protected:
  OrderSheetTest() {
    catalogue_.SetTable(AgeGroup::Adult, Brand::Adidas, {60, 70, 80, 90, 100});
    catalogue_.SetTable(AgeGroup::Adult, Brand::Nike, {65, 75, 85, 95, 105});
    catalogue_.SetTable(AgeGroup::Adult, Brand::Converse, {0, 55, 0, 50, 0});
    catalogue_.SetTable(AgeGroup::Children, Brand::Nike, {30, 35, 40, 45, 50});
  }

  std::vector<bool> Offered() const {
    std::vector<bool> offered;
    for (ShoeType i = 0; i < kShoeTypeCount; ++i) offered.push_back(sheet_.Row(i).offered);
    return offered;
  }

  Outcome Type(ShoeType i, const std::string& text) {
    sheet_.SetQuantityText(i, text);
    return sheet_.CheckQuantity(i);
  }

  PriceCatalogue catalogue_;
  OrderSheet sheet_{catalogue_, NumberFormat{".", ",", "$"}};
};

TEST_F(OrderSheetTest, StartsEmpty) {
  EXPECT_EQ(sheet_.ageGroup(), AgeGroup::Adult);
  EXPECT_EQ(sheet_.brandText(), "");
  EXPECT_EQ(sheet_.totalText(), "$0.00");
  for (ShoeType i = 0; i < kShoeTypeCount; ++i) EXPECT_EQ(sheet_.Row(i), OrderRow{});
}

TEST_F(OrderSheetTest, RoadOfOneOrder) {
  EXPECT_TRUE(sheet_.SelectBrand("Nike").messages.empty());
  EXPECT_EQ(Offered(), (std::vector<bool>{true, true, true, true, true}));

  const Outcome tick = sheet_.ToggleRow(kRunning, true);
  EXPECT_TRUE(tick.messages.empty());
  EXPECT_EQ(sheet_.Row(kRunning).priceText, "$95.00");
  EXPECT_EQ(sheet_.Row(kRunning).subtotalText, "$0.00");
  EXPECT_TRUE(sheet_.Row(kRunning).quantityEditable);

  EXPECT_TRUE(Type(kRunning, "2").messages.empty());
  EXPECT_EQ(sheet_.Row(kRunning).subtotalText, "$190.00");
  EXPECT_TRUE(sheet_.CalculateTotal().messages.empty());
  EXPECT_EQ(sheet_.totalText(), "$190.00");

  const Outcome reset = sheet_.ResetSheet();
  EXPECT_TRUE(reset.changes.brandText);
  EXPECT_EQ(sheet_.brandText(), "");
  EXPECT_EQ(sheet_.totalText(), "$0.00");
  for (ShoeType i = 0; i < kShoeTypeCount; ++i) EXPECT_EQ(sheet_.Row(i), OrderRow{}) << i;
}

TEST_F(OrderSheetTest, AvailabilityByAgeGroupAndBrand) {
  struct Case {
    AgeGroup group;
    const char* brand;
    std::vector<bool> offered;
    bool editable;
  };
  const Case cases[] = {
      {AgeGroup::Adult, "Adidas", {true, true, true, true, true}, false},
      {AgeGroup::Adult, "Reebok", {true, true, true, true, true}, false},
      {AgeGroup::Adult, "Etonic", {false, true, true, true, false}, false},
      {AgeGroup::Adult, "Converse", {false, true, false, true, false}, false},
      {AgeGroup::Children, "Nike", {false, true, false, true, true}, true},
      {AgeGroup::Children, "Etonic", {false, true, false, true, false}, false},
      {AgeGroup::Children, "Converse", {false, true, false, true, false}, false},
  };
  for (const Case& c : cases) {
    sheet_.SelectAgeGroup(c.group);
    sheet_.SelectBrand(c.brand);
    EXPECT_EQ(Offered(), c.offered) << c.brand;
    for (ShoeType i = 0; i < kShoeTypeCount; ++i) {
      EXPECT_EQ(sheet_.Row(i).quantityEditable, c.editable && c.offered[i])
          << c.brand << " row " << i;
      EXPECT_FALSE(sheet_.Row(i).checked);
    }
  }
}

TEST_F(OrderSheetTest, UnknownOrMiscasedBrandChangesNothingButTheText) {
  sheet_.SelectBrand("Adidas");
  sheet_.ToggleRow(kWalking, true);
  for (const char* text : {"NIKE", "nike", "Puma", ""}) {
    const Outcome outcome = sheet_.SelectBrand(text);
    EXPECT_EQ(sheet_.brandText(), text);
    EXPECT_EQ(Offered(), (std::vector<bool>{true, true, true, true, true})) << text;
    EXPECT_TRUE(sheet_.Row(kWalking).checked);
    EXPECT_EQ(outcome.changes.rows, (std::array<std::uint8_t, 5>{})) << text;
  }
}

TEST_F(OrderSheetTest, CheckedRowKeepsItsTextsAcrossBrands) {
  sheet_.SelectBrand("Adidas");
  sheet_.ToggleRow(kWalking, true);
  Type(kWalking, "2");
  sheet_.SelectBrand("Nike");
  EXPECT_TRUE(sheet_.Row(kWalking).checked);
  EXPECT_EQ(sheet_.Row(kWalking).priceText, "$100.00");
  EXPECT_EQ(sheet_.Row(kWalking).subtotalText, "$200.00");
}

TEST_F(OrderSheetTest, BrandWithoutARowUnticksAndClearsItButNotTheTotal) {
  sheet_.SelectBrand("Adidas");
  sheet_.ToggleRow(kCrosstrainers, true);
  sheet_.ToggleRow(kRunning, true);
  Type(kCrosstrainers, "1");
  Type(kRunning, "1");
  sheet_.CalculateTotal();
  ASSERT_EQ(sheet_.totalText(), "$150.00");

  const Outcome outcome = sheet_.SelectBrand("Converse");
  EXPECT_EQ(sheet_.Row(kCrosstrainers), OrderRow{});
  EXPECT_TRUE(outcome.changes.Row(kCrosstrainers, kChecked));
  EXPECT_TRUE(outcome.changes.Row(kCrosstrainers, kPriceText));
  EXPECT_TRUE(sheet_.Row(kRunning).checked);
  EXPECT_EQ(sheet_.Row(kRunning).priceText, "$90.00");
  EXPECT_EQ(sheet_.Row(kRunning).subtotalText, "$90.00");
  EXPECT_EQ(sheet_.totalText(), "$150.00");
  EXPECT_FALSE(outcome.changes.totalText);
}

TEST_F(OrderSheetTest, AgeGroupSwitchClearsEverythingAndResetKeepsIt) {
  sheet_.SelectBrand("Nike");
  sheet_.ToggleRow(kRunning, true);
  Type(kRunning, "3");
  sheet_.CalculateTotal();
  const Outcome outcome = sheet_.SelectAgeGroup(AgeGroup::Children);
  EXPECT_TRUE(outcome.changes.ageGroup);
  EXPECT_TRUE(outcome.changes.brandText);
  EXPECT_EQ(sheet_.brandText(), "");
  EXPECT_EQ(sheet_.totalText(), "$0.00");
  for (ShoeType i = 0; i < kShoeTypeCount; ++i) EXPECT_EQ(sheet_.Row(i), OrderRow{});
  sheet_.ResetSheet();
  EXPECT_EQ(sheet_.ageGroup(), AgeGroup::Children);
}

TEST_F(OrderSheetTest, ChildrenQuantitiesEditableBeforeTickingCountInTheTotal) {
  sheet_.SelectAgeGroup(AgeGroup::Children);
  sheet_.SelectBrand("Nike");
  EXPECT_TRUE(sheet_.Row(kBasketball).quantityEditable);
  EXPECT_FALSE(sheet_.Row(kFitness).quantityEditable);
  sheet_.ToggleRow(kRunning, true);
  EXPECT_EQ(sheet_.Row(kRunning).priceText, "$45.00");
  Type(kRunning, "1");
  // An unticked Walking row with a quantity gets a subtotal and is added in.
  Type(kWalking, "2");
  EXPECT_EQ(sheet_.Row(kWalking).subtotalText, "$100.00");
  sheet_.CalculateTotal();
  EXPECT_EQ(sheet_.totalText(), "$145.00");
}

TEST_F(OrderSheetTest, QuantityChecks) {
  struct Case {
    const char* name;
    const char* typed;
    Messages messages;
    const char* quantityAfter;
    const char* subtotalAfter;
    bool focusBack;
  };
  const Case cases[] = {
      {"fraction_floors", "2.9", {}, "2.9", "$190.00", false},
      {"grouped", "0,003", {}, "0,003", "$285.00", false},
      {"short_group", "1,0", {messages::kNotANumber}, "0", "$95.00", true},
      {"decimal_comma", "0,9", {messages::kNotANumber}, "0", "$95.00", true},
      {"negative", "-1", {messages::kQuantityBelowZero}, "-1", "$95.00", false},
      {"minus_half", "-0.5", {messages::kQuantityBelowZero}, "-0.5", "$95.00", false},
      {"letters", "abc", {messages::kNotANumber}, "0", "$95.00", true},
      {"empty", "", {messages::kNotANumber}, "0", "$95.00", true},
      {"overflow", "1000", {messages::kNotANumber}, "0", "$95.00", true},
      {"beyond_a_double", "1e400", {messages::kNotANumber}, "0", "$95.00", true},
      {"below_a_double", "-1e400", {messages::kQuantityBelowZero}, "-1e400", "$95.00", false},
      {"limit", "344", {}, "344", "$32680.00", false},
  };
  for (const Case& c : cases) {
    sheet_.ResetSheet();
    sheet_.SelectBrand("Nike");
    sheet_.ToggleRow(kRunning, true);
    Type(kRunning, "1");
    const Outcome outcome = Type(kRunning, c.typed);
    EXPECT_EQ(outcome.messages, c.messages) << c.name;
    EXPECT_EQ(sheet_.Row(kRunning).quantityText, c.quantityAfter) << c.name;
    EXPECT_EQ(sheet_.Row(kRunning).subtotalText, c.subtotalAfter) << c.name;
    EXPECT_EQ(outcome.focusQuantity.has_value(), c.focusBack) << c.name;
    if (c.focusBack) {
      EXPECT_EQ(*outcome.focusQuantity, kRunning);
    }
  }
}

TEST_F(OrderSheetTest, QuantityInAnotherLocale) {
  OrderSheet sheet(catalogue_, NumberFormat{",", ".", "€"});
  sheet.SelectBrand("Nike");
  sheet.ToggleRow(kRunning, true);
  sheet.SetQuantityText(kRunning, "2,9");
  sheet.CheckQuantity(kRunning);
  EXPECT_EQ(sheet.Row(kRunning).subtotalText, "$190.00");
  // Totals read the sheet's own "$" texts, whatever the locale.
  EXPECT_TRUE(sheet.CalculateTotal().messages.empty());
  EXPECT_EQ(sheet.totalText(), "$190.00");
}

TEST_F(OrderSheetTest, NoBrandMeansZeroPricesWithAMessage) {
  sheet_.SelectBrand("Nike");
  sheet_.SelectBrand("");  // the selection was cleared: rows stay offered
  const Outcome tick = sheet_.ToggleRow(kRunning, true);
  EXPECT_EQ(tick.messages, Messages{messages::kSelectBrandFirst});
  EXPECT_EQ(sheet_.Row(kRunning).priceText, "$0.00");
  EXPECT_EQ(Type(kRunning, "3").messages, Messages{messages::kSelectBrandFirst});
  EXPECT_EQ(sheet_.Row(kRunning).subtotalText, "$0.00");
}

TEST_F(OrderSheetTest, TickingOverABadQuantityRejectsIt) {
  sheet_.SelectAgeGroup(AgeGroup::Children);
  sheet_.SelectBrand("Nike");
  for (const char* typed : {"lots", "100000"}) {
    sheet_.SetQuantityText(kWalking, typed);
    const Outcome tick = sheet_.ToggleRow(kWalking, true);
    EXPECT_EQ(tick.messages, Messages{messages::kNotANumber}) << typed;
    EXPECT_EQ(tick.focusQuantity, kWalking);
    EXPECT_TRUE(sheet_.Row(kWalking).checked);
    EXPECT_EQ(sheet_.Row(kWalking).priceText, "$50.00");
    EXPECT_EQ(sheet_.Row(kWalking).quantityText, "0");
    EXPECT_EQ(sheet_.Row(kWalking).subtotalText, "$0.00");
    sheet_.ToggleRow(kWalking, false);
  }
}

TEST_F(OrderSheetTest, UntickingResetsTheRowButNotTheTotal) {
  sheet_.SelectBrand("Nike");
  sheet_.ToggleRow(kRunning, true);
  Type(kRunning, "2");
  sheet_.CalculateTotal();
  const Outcome outcome = sheet_.ToggleRow(kRunning, false);
  EXPECT_EQ(sheet_.Row(kRunning), (OrderRow{true, false, false, "0", "$0.00", "$0.00"}));
  EXPECT_EQ(sheet_.totalText(), "$190.00");
  EXPECT_EQ(outcome.changes.rows[kRunning],
            kChecked | kQuantityEditable | kQuantityText | kPriceText | kSubtotalText);
}

TEST_F(OrderSheetTest, RowsThatAreNotOfferedCannotBeTicked) {
  const Outcome outcome = sheet_.ToggleRow(kRunning, true);
  EXPECT_FALSE(sheet_.Row(kRunning).checked);
  EXPECT_FALSE(AnyChange(outcome.changes));
}

TEST_F(OrderSheetTest, TotalNeedsATickedRowAndStaysInRange) {
  EXPECT_EQ(sheet_.CalculateTotal().messages, Messages{messages::kSelectAShoeType});
  EXPECT_EQ(sheet_.totalText(), "$0.00");

  sheet_.SelectBrand("Nike");
  for (ShoeType i : {kCrosstrainers, kBasketball, kFitness}) {
    sheet_.ToggleRow(i, true);
    Type(i, "300");  // 19500 + 22500 + 25500
  }
  const Outcome tooLarge = sheet_.CalculateTotal();
  EXPECT_EQ(tooLarge.messages, Messages{messages::kTotalTooLarge});
  EXPECT_EQ(sheet_.totalText(), "$0.00");
  EXPECT_FALSE(tooLarge.changes.totalText);

  for (ShoeType i : {kBasketball, kFitness}) sheet_.ToggleRow(i, false);
  sheet_.CalculateTotal();
  EXPECT_EQ(sheet_.totalText(), "$19500.00");
  for (ShoeType i : {kCrosstrainers}) sheet_.ToggleRow(i, false);
  EXPECT_EQ(sheet_.CalculateTotal().messages, Messages{messages::kSelectAShoeType});
  EXPECT_EQ(sheet_.totalText(), "$19500.00");
}

TEST_F(OrderSheetTest, TotalMustStayInRangeAtEveryRow) {
  // 32767 + 100 leaves the range before -200 would bring it back.
  catalogue_.SetTable(AgeGroup::Adult, Brand::Reebok, {32767, 100, -200, 0, 0});
  sheet_.SelectBrand("Reebok");
  for (ShoeType i : {kCrosstrainers, kBasketball, kFitness}) {
    sheet_.ToggleRow(i, true);
    Type(i, "1");
  }
  EXPECT_EQ(sheet_.CalculateTotal().messages, Messages{messages::kTotalTooLarge});
  EXPECT_EQ(sheet_.totalText(), "$0.00");
}

TEST_F(OrderSheetTest, NegativePricesCanMakeTheTotalTooSmall) {
  catalogue_.SetTable(AgeGroup::Adult, Brand::Reebok, {-30000, -30000, 0, 0, 0});
  sheet_.SelectBrand("Reebok");
  for (ShoeType i : {kCrosstrainers, kBasketball}) {
    sheet_.ToggleRow(i, true);
    Type(i, "1");
  }
  EXPECT_EQ(sheet_.CalculateTotal().messages, Messages{messages::kTotalTooSmall});
}

TEST_F(OrderSheetTest, ChangesNameExactlyWhatMoved) {
  sheet_.SelectBrand("Nike");
  const Outcome tick = sheet_.ToggleRow(kRunning, true);
  EXPECT_EQ(tick.changes.rows[kRunning], kChecked | kQuantityEditable | kPriceText);
  for (ShoeType i : {kCrosstrainers, kBasketball, kFitness, kWalking})
    EXPECT_EQ(tick.changes.rows[i], 0);
  EXPECT_FALSE(tick.changes.totalText || tick.changes.brandText || tick.changes.ageGroup);

  const Outcome edit = sheet_.SetQuantityText(kRunning, "4");
  EXPECT_EQ(edit.changes.rows[kRunning], kQuantityText);
  const Outcome check = sheet_.CheckQuantity(kRunning);
  EXPECT_EQ(check.changes.rows[kRunning], kSubtotalText);
  const Outcome again = sheet_.CheckQuantity(kRunning);
  EXPECT_FALSE(AnyChange(again.changes));
}

}  // namespace
}  // namespace tollory
