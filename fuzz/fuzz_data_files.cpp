// Feeds arbitrary bytes to the field reader, the price loader and the password reader. Every
// message they give, and every field text as the check quotes it, must be one line of text
// with the file's text escaped in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/byte_source.h"
#include "core/data_file_error.h"
#include "core/field_reader.h"
#include "core/file_text.h"
#include "core/password.h"
#include "core/price_loader.h"

namespace {

// No control character (C0, DEL or C1) reaches a message.
bool Inert(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
      return false;
  }
  return true;
}

// Every text the check may quote from a record, quoted as it quotes it.
class QuotingObserver : public tollory::PriceFileObserver {
 public:
  void RecordRead(const tollory::PriceRecordRead& record) override {
    Check(record.brand.text);
    for (const auto& price : record.prices) Check(price.field.text);
  }

 private:
  static void Check(const std::string& text) {
    const std::string quoted = tollory::QuotedFromFile(text);
    if (!Inert(quoted) || quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
      std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  {
    tollory::StringBytes in(bytes);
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
    tollory::StringBytes in(bytes);
    tollory::PriceCatalogue catalogue;
    QuotingObserver observer;
    try {
      tollory::LoadPrices(in, "fuzz.txt", tollory::AgeGroup::Children, catalogue, &observer);
    } catch (const tollory::DataFileError& error) {
      if (!(catalogue == tollory::PriceCatalogue())) std::abort();  // a fault must load nothing
      if (!Inert(error.what())) std::abort();
    }
  }
  {
    tollory::StringBytes in(bytes);
    try {
      const auto stored = tollory::ReadStoredPassword(in, "fuzz.txt");
      (void)tollory::PasswordMatches(stored.text, stored, ".");
    } catch (const tollory::DataFileError& error) {
      if (!Inert(error.what())) std::abort();
    }
  }
  return 0;
}
