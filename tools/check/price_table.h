#pragma once

#include <string>

#include "core/price_catalogue.h"

namespace tollory::check {

// The five brands by the five shoe types of one age group, each price in the program's money
// text, in aligned columns; ends with a line end.
std::string PriceTableText(const PriceCatalogue& catalogue, AgeGroup group);

}  // namespace tollory::check
