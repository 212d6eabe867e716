#pragma once

#include <filesystem>

#include "core/byte_source.h"
#include "core/price_catalogue.h"
#include "core/price_file_observer.h"

namespace tollory {

// Fills the age group's tables from a price file's records (brand, then five prices). The
// catalogue changes only when the whole file was read: any fault throws DataFileError and
// leaves it as it was. `file` names the source in errors. An observer, when given, is told of
// every record read.
void LoadPrices(ByteSource& in, const std::filesystem::path& file, AgeGroup group,
                PriceCatalogue& catalogue, PriceFileObserver* observer = nullptr);

// Adultprices.txt and Childprices.txt in the data folder.
void LoadPricesAdult(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder,
                     PriceFileObserver* observer = nullptr);
void LoadPricesChild(PriceCatalogue& catalogue, const std::filesystem::path& dataFolder,
                     PriceFileObserver* observer = nullptr);

}  // namespace tollory
