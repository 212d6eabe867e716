// Feeds arbitrary bytes to the field reader, the price loader and the password reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/data_file_error.h"
#include "core/field_reader.h"
#include "core/password.h"
#include "core/price_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  {
    std::istringstream in(bytes);
    tollory::FieldReader reader(in);
    tollory::Field field;
    int previousLine = 1;
    // Records of three fields, so that both ways of reading a field are taken.
    for (int i = 0; i % 3 == 0 ? reader.FirstField(field) : reader.NextField(field); ++i) {
      if (field.text.size() > tollory::FieldReader::kMaxFieldLength) std::abort();
      if (field.line < previousLine || field.column < 1) std::abort();
      previousLine = field.line;
    }
  }
  {
    std::istringstream in(bytes);
    tollory::PriceCatalogue catalogue;
    try {
      tollory::LoadPrices(in, "fuzz.txt", tollory::AgeGroup::Children, catalogue);
    } catch (const tollory::DataFileError&) {
      if (!(catalogue == tollory::PriceCatalogue())) std::abort();  // a fault must load nothing
    }
  }
  {
    std::istringstream in(bytes);
    try {
      const auto stored = tollory::ReadStoredPassword(in, "fuzz.txt");
      (void)tollory::PasswordMatches(stored.text, stored, ".");
    } catch (const tollory::DataFileError&) {
    }
  }
  return 0;
}
