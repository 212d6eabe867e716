#include "tools/check/data_folder_check.h"

#include "core/data_file.h"
#include "core/data_file_error.h"
#include "core/password.h"
#include "core/price_loader.h"
#include "core/startup_message.h"
#include "tools/check/price_file_check.h"

namespace tollory::check {
namespace {

using LoadFunction = void (*)(PriceCatalogue&, const std::filesystem::path&, PriceFileObserver*);

struct PriceFile {
  const char* name;
  AgeGroup group;
  LoadFunction load;
};

// In the order of the program's start-up.
constexpr PriceFile kPriceFiles[] = {{kAdultPricesFileName, AgeGroup::Adult, &LoadPricesAdult},
                                     {kChildPricesFileName, AgeGroup::Children, &LoadPricesChild}};

// Passes each finding on, and notes that there was one.
class CountingSink : public DiagnosticSink {
 public:
  CountingSink(DiagnosticSink& to, bool& saidAnything) : to_(to), saidAnything_(saidAnything) {}
  bool WillShow(std::string_view kind, Diagnostic::Severity severity,
                const std::filesystem::path& file, int line, int column) override {
    saidAnything_ = true;
    return to_.WillShow(kind, severity, file, line, column);
  }
  void Report(const Diagnostic& diagnostic) override {
    saidAnything_ = true;
    to_.Report(diagnostic);
  }
  void FileDone() override { to_.FileDone(); }

 private:
  DiagnosticSink& to_;
  bool& saidAnything_;
};

}  // namespace

int FolderCheck::Status() const {
  if (!starts) return 2;
  return saidAnything ? 1 : 0;
}

FolderCheck CheckDataFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& samplesFolder, DiagnosticSink& to) {
  FolderCheck result;
  CountingSink sink(to, result.saidAnything);
  // Start-up stops at the first file it cannot use; the owner wants to hear about both.
  for (const PriceFile& file : kPriceFiles) {
    // What was read before a fault often explains it, so it has been reported already.
    PriceFileCheck check(folder / file.name, file.group, sink);
    try {
      file.load(result.catalogue, folder, &check);
      check.FileRead();
    } catch (const DataFileError& error) {
      sink.Report(Diagnostic{error.file(),
                             error.where().line,
                             error.where().column,
                             Diagnostic::Severity::Error,
                             StartupFailureMessage(error, folder, samplesFolder),
                             {}});
      result.starts = false;
    }
    sink.FileDone();
  }

  result.passwordFile = folder / kPasswordFileName;
  try {
    const StoredPassword stored = ReadStoredPassword(result.passwordFile);
    // The password box takes one line, and Enter in it presses OK.
    if (stored.text.find_first_of("\r\n") != std::string::npos) {
      sink.Report(Diagnostic{result.passwordFile,
                             1,
                             1,
                             Diagnostic::Severity::Error,
                             "the quoted password holds a line break, which nobody can type in "
                             "the one-line password box, so File, Exit cannot end the program",
                             {}});
    } else {
      result.passwordUsable = true;
    }
  } catch (const DataFileError& error) {
    // Only what is wrong with the file: never the password or anything about it.
    sink.Report(Diagnostic{result.passwordFile,
                           error.where().line,
                           error.where().column,
                           Diagnostic::Severity::Warning,
                           "the password file holds no usable password (" + error.problem() +
                               "), so File, Exit cannot end the program",
                           {}});
  }
  sink.FileDone();
  return result;
}

}  // namespace tollory::check
