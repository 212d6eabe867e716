#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/whole_dollars.h"

namespace tollory {

// "$", the plain decimal number (a leading "-" when negative), ".00": 150 gives "$150.00".
std::string MoneyText(int dollars);

// Reads back exactly what MoneyText writes; anything else gives nothing.
std::optional<int> ParseMoneyText(std::string_view text);

}  // namespace tollory
