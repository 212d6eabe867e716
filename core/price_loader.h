#pragma once

#include <filesystem>
#include <istream>

#include "core/price_catalogue.h"

namespace tollory {

// Fills the age group's tables from a price file's records (brand, then five prices). The
// catalogue changes only when the whole file was read: any fault throws DataFileError and
// leaves it as it was. `file` names the source in errors.
void LoadPrices(std::istream& in, const std::filesystem::path& file, AgeGroup group,
                PriceCatalogue& catalogue);

// Adultprices.txt and Childprices.txt in the data folder.
void LoadPricesAdult(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder);
void LoadPricesChild(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder);

}  // namespace tollory
