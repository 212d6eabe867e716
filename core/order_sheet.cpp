/*
 * Runs the order form's rules on one State and reports what each event changed. A public operation
 * first creates an Operation, which copies the state, then edits state_ through the private
 * helpers and returns Finish(), which compares the two. The brand and age group decide which rows
 * are offered; ticking a row or leaving its quantity box writes its subtotal as money text, and
 * CalculateTotal parses those texts back to add them up.
 */
#include "core/order_sheet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/messages.h"
#include "core/money_text.h"

namespace tollory {
namespace {

// Must stay in the form MoneyText writes, since CalculateTotal parses these texts.
constexpr const char* kZeroMoney = "$0.00";
constexpr const char* kZeroQuantity = "0";

// Rows offered for a brand list entry and age group; empty for a text that is no entry.
struct Availability {
  std::array<bool, kShoeTypeCount> offered{};
  bool quantitiesEditable = false;
};

// The flags stand in the order of ShoeType's values, because ApplyAvailability uses the row index
// to look them up. The last flag opens the quantity boxes before a row is ticked, which happens
// just for everyday brands outside the Adult group.
std::optional<Availability> AvailabilityFor(AgeGroup group, std::string_view text) {
  const auto entry = std::find_if(kBrands.begin(), kBrands.end(),
                                  [text](Brand brand) { return BrandListEntry(brand) == text; });
  if (entry == kBrands.end()) return std::nullopt;
  // Etonic and Converse make fewer kinds of shoe than the everyday brands.
  const bool everyday = *entry != Brand::Etonic && *entry != Brand::Converse;
  if (group == AgeGroup::Adult) {
    if (everyday) return Availability{{true, true, true, true, true}, false};
    if (*entry == Brand::Etonic) return Availability{{false, true, true, true, false}, false};
    return Availability{{false, true, false, true, false}, false};
  }
  if (everyday) return Availability{{false, true, false, true, true}, true};
  return Availability{{false, true, false, true, false}, false};
}

// A field added to OrderRow needs a bit in RowField and a comparison here, or its changes go
// unreported.
std::uint8_t RowDifferences(const OrderRow& a, const OrderRow& b) {
  std::uint8_t bits = 0;
  if (a.offered != b.offered) bits |= kOffered;
  if (a.checked != b.checked) bits |= kChecked;
  if (a.quantityEditable != b.quantityEditable) bits |= kQuantityEditable;
  if (a.quantityText != b.quantityText) bits |= kQuantityText;
  if (a.priceText != b.priceText) bits |= kPriceText;
  if (a.subtotalText != b.subtotalText) bits |= kSubtotalText;
  return bits;
}

}  // namespace

// Must be created before the first edit, as before_ is the copy that Finish compares with. A field
// changed and then put back counts as unchanged. Finish moves the outcome out, so it is called
// once, at the end.
class OrderSheet::Operation {
 public:
  explicit Operation(const State& state) : state_(state), before_(state) {}

  void Message(std::string text) { outcome_.messages.push_back(std::move(text)); }
  void FocusQuantity(ShoeType i) { outcome_.focusQuantity = i; }

  Outcome Finish() {
    for (std::size_t i = 0; i < state_.rows.size(); ++i) {
      outcome_.changes.rows[i] = RowDifferences(before_.rows[i], state_.rows[i]);
    }
    outcome_.changes.ageGroup = before_.ageGroup != state_.ageGroup;
    outcome_.changes.brandText = before_.brandText != state_.brandText;
    outcome_.changes.totalText = before_.totalText != state_.totalText;
    return std::move(outcome_);
  }

 private:
  const State& state_;
  State before_;
  Outcome outcome_;
};

OrderSheet::OrderSheet(const PriceCatalogue& catalogue, NumberFormat format)
    : catalogue_(catalogue), format_(std::move(format)) {}

// Unticking clears the row's texts and closes its quantity box, but a row that is already unticked
// returns early and keeps them. Reset and ApplyAvailability therefore clear fields themselves
// after calling this.
void OrderSheet::SetChecked(OrderRow& row, bool checked) {
  if (row.checked == checked) return;
  row.checked = checked;
  if (!checked) {
    row.quantityEditable = false;
    row.quantityText = kZeroQuantity;
    row.priceText = kZeroMoney;
    row.subtotalText = kZeroMoney;
  }
}

void OrderSheet::ApplyAvailability(std::string_view text) {
  const auto availability = AvailabilityFor(state_.ageGroup, text);
  // A text that is no list entry leaves the rows as they are.
  if (!availability) return;
  for (std::size_t i = 0; i < state_.rows.size(); ++i) {
    OrderRow& row = state_.rows[i];
    if (availability->offered[i]) {
      // A ticked row keeps its texts: they are not priced again for the new brand.
      row.offered = true;
      // Editing is only switched on here, so a ticked row that is still offered keeps its open
      // quantity box under the new brand.
      if (availability->quantitiesEditable) row.quantityEditable = true;
    } else {
      row.offered = false;
      SetChecked(row, false);
      row.quantityEditable = false;
      row.quantityText = kZeroQuantity;
      row.subtotalText = kZeroMoney;
    }
  }
}

void OrderSheet::Reset() {
  for (OrderRow& row : state_.rows) {
    SetChecked(row, false);
    row.priceText = kZeroMoney;
    row.subtotalText = kZeroMoney;
    row.quantityText = kZeroQuantity;
    row.offered = false;
    row.quantityEditable = false;
  }
  state_.totalText = kZeroMoney;
  if (!state_.brandText.empty()) {
    state_.brandText.clear();
    ApplyAvailability(state_.brandText);
  }
}

Outcome OrderSheet::SelectBrand(std::string_view text) {
  Operation op(state_);
  state_.brandText = std::string(text);
  ApplyAvailability(text);
  return op.Finish();
}

// The group is set before Reset, which clears the brand as well, so a brand has to be selected
// again.
Outcome OrderSheet::SelectAgeGroup(AgeGroup group) {
  Operation op(state_);
  state_.ageGroup = group;
  Reset();
  return op.Finish();
}

Outcome OrderSheet::ResetSheet() {
  Operation op(state_);
  Reset();
  return op.Finish();
}

// The message is added during the lookup, so it comes before any message about the quantity. The
// zero table lets the caller carry on with a price of 0.
PriceTable OrderSheet::SheetPrices(Operation& op) const {
  if (const auto brand = BrandFromText(state_.brandText))
    return catalogue_.Table(state_.ageGroup, *brand);
  op.Message(messages::kSelectBrandFirst);
  return PriceTable{};
}

std::optional<WholeDollars> OrderSheet::Subtotal(WholeDollars price,
                                                 const std::string& quantityText) const {
  const auto quantity = ReadNumber(quantityText, format_);
  if (!quantity) return std::nullopt;
  // Rounds down before multiplying: a price of 75 and a quantity of 2.7 give 150.
  return TryToWholeDollars(static_cast<double>(price) * std::floor(*quantity));
}

// Leaves the subtotal to the caller: ToggleRow writes 0, CheckQuantity keeps the old text.
void OrderSheet::RejectQuantity(Operation& op, ShoeType i) {
  op.Message(messages::kNotANumber);
  state_.rows.at(static_cast<std::size_t>(i)).quantityText = kZeroQuantity;
  op.FocusQuantity(i);
}

Outcome OrderSheet::ToggleRow(ShoeType i, bool checked) {
  Operation op(state_);
  OrderRow& row = state_.rows.at(static_cast<std::size_t>(i));
  if (!checked) {
    SetChecked(row, false);
    return op.Finish();
  }
  // Returns an outcome without messages or changes.
  if (!row.offered) return op.Finish();

  row.checked = true;
  const WholeDollars price = SheetPrices(op)[static_cast<std::size_t>(i)];
  row.quantityEditable = true;
  auto subtotal = Subtotal(price, row.quantityText);
  if (!subtotal) {
    // Ticking never fails on what the box holds: it is rejected as leaving the box would.
    RejectQuantity(op, i);
    subtotal = 0;
  }
  row.priceText = MoneyText(price);
  row.subtotalText = MoneyText(*subtotal);
  return op.Finish();
}

// Stores the text unchecked, so typing half a number raises no message; CheckQuantity or ToggleRow
// reads it later.
Outcome OrderSheet::SetQuantityText(ShoeType i, std::string_view text) {
  Operation op(state_);
  state_.rows.at(static_cast<std::size_t>(i)).quantityText = std::string(text);
  return op.Finish();
}

Outcome OrderSheet::CheckQuantity(ShoeType i) {
  Operation op(state_);
  OrderRow& row = state_.rows.at(static_cast<std::size_t>(i));
  const auto quantity = ReadNumber(row.quantityText, format_);
  if (!quantity) {
    RejectQuantity(op, i);
    return op.Finish();
  }
  // Tests the rounded value, so -0.5 becomes -1 and is refused. The typed text and the old
  // subtotal stay, and no focus is requested.
  if (std::floor(*quantity) < 0) {
    op.Message(messages::kQuantityBelowZero);
    return op.Finish();
  }
  const WholeDollars price = SheetPrices(op)[static_cast<std::size_t>(i)];
  const auto subtotal = Subtotal(price, row.quantityText);
  // The quantity was readable above, so an empty result here means the product is out of range; it
  // is rejected with the same message as a text that is no number.
  if (!subtotal) {
    RejectQuantity(op, i);
    return op.Finish();
  }
  row.subtotalText = MoneyText(*subtotal);
  return op.Finish();
}

Outcome OrderSheet::CalculateTotal() {
  Operation op(state_);
  const bool anyChecked = std::any_of(state_.rows.begin(), state_.rows.end(),
                                      [](const OrderRow& row) { return row.checked; });
  if (!anyChecked) {
    op.Message(messages::kSelectAShoeType);
    return op.Finish();
  }
  // Subtotals are the sheet's own money texts, so they are read back in that form rather
  // than in the user's locale.
  // Each addition must stay in range, as whole dollars are added row by row.
  long total = 0;
  for (const OrderRow& row : state_.rows) {
    total += ParseMoneyText(row.subtotalText).value_or(0);
    // The running sum is tested after each row, so with a limit of 32767, 30000 and then 5000
    // stops here whatever the later rows hold. The early return leaves the previous totalText in
    // place.
    if (total > kWholeDollarsMax || total < kWholeDollarsMin) {
      op.Message(total > kWholeDollarsMax ? messages::kTotalTooLarge : messages::kTotalTooSmall);
      return op.Finish();
    }
  }
  state_.totalText = MoneyText(static_cast<int>(total));
  return op.Finish();
}

}  // namespace tollory
