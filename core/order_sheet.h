#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/price_catalogue.h"
#include "core/read_number.h"

namespace tollory {

struct OrderRow {
  bool offered = false;
  bool checked = false;
  bool quantityEditable = false;
  std::string quantityText = "0";
  std::string priceText = "$0.00";
  std::string subtotalText = "$0.00";

  friend bool operator==(const OrderRow&, const OrderRow&) = default;
};

// Bits naming the fields of a row, for SheetChanges.
enum RowField : std::uint8_t {
  kOffered = 1 << 0,
  kChecked = 1 << 1,
  kQuantityEditable = 1 << 2,
  kQuantityText = 1 << 3,
  kPriceText = 1 << 4,
  kSubtotalText = 1 << 5,
};

// Which fields an operation left with a different value than it found: a window shows each of
// them once in its control and runs nothing else.
struct SheetChanges {
  std::array<std::uint8_t, kShoeTypeCount> rows{};
  bool ageGroup = false;
  bool brandText = false;
  bool totalText = false;

  bool Row(ShoeType i, RowField field) const {
    return (rows.at(static_cast<std::size_t>(i)) & field) != 0;
  }
};

// What one operation produced: its messages in the order they are to be shown, whether focus
// goes back to a quantity box, and the fields it changed.
struct Outcome {
  std::vector<std::string> messages;
  std::optional<ShoeType> focusQuantity;
  SheetChanges changes;
};

// The state of the order form and the operations the form's events run. Every cascade (the
// uncheck behaviour of a row, the brand list cleared by a reset) runs in here, once.
class OrderSheet {
 public:
  // The catalogue must outlive the sheet; `format` is the user's locale for quantities.
  OrderSheet(const PriceCatalogue& catalogue, NumberFormat format);

  const OrderRow& Row(ShoeType i) const { return state_.rows.at(static_cast<std::size_t>(i)); }
  AgeGroup ageGroup() const { return state_.ageGroup; }
  const std::string& brandText() const { return state_.brandText; }
  const std::string& totalText() const { return state_.totalText; }

  // A brand list entry was selected, or the selection cleared ("").
  Outcome SelectBrand(std::string_view text);
  Outcome SelectAgeGroup(AgeGroup group);
  Outcome ResetSheet();
  // The user ticked (`checked`) or unticked row i's check box. A row that is not offered
  // cannot be ticked.
  Outcome ToggleRow(ShoeType i, bool checked);
  // The user edited row i's quantity box.
  Outcome SetQuantityText(ShoeType i, std::string_view text);
  // The user is leaving row i's quantity box.
  Outcome CheckQuantity(ShoeType i);
  Outcome CalculateTotal();

 private:
  struct State {
    std::array<OrderRow, kShoeTypeCount> rows{};
    AgeGroup ageGroup = AgeGroup::Adult;
    std::string brandText;
    std::string totalText = "$0.00";
  };

  // Collects an operation's messages and focus request, and diffs the state when it ends.
  class Operation;

  void ApplyAvailability(std::string_view text);
  void Reset();
  void SetChecked(OrderRow& row, bool checked);
  // The price table of the sheet's age group and brand; zero prices and a message when the
  // brand text names no brand.
  PriceTable SheetPrices(Operation& op) const;
  // price × floor(quantity) in whole dollars; empty when the quantity is not a number or the
  // product overflows.
  std::optional<WholeDollars> Subtotal(WholeDollars price, const std::string& quantityText) const;
  void RejectQuantity(Operation& op, ShoeType i);

  const PriceCatalogue& catalogue_;
  NumberFormat format_;
  State state_;
};

}  // namespace tollory
