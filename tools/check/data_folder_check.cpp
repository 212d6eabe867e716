#include "tools/check/data_folder_check.h"

#include "core/data_file.h"
#include "core/data_file_error.h"
#include "core/password.h"
#include "core/price_loader.h"
#include "tools/check/price_file_check.h"
#include "ui/startup_message.h"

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

void Append(std::vector<Diagnostic>& to, const std::vector<Diagnostic>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

int FolderCheck::Status() const {
  if (!starts) return 2;
  return diagnostics.empty() ? 0 : 1;
}

FolderCheck CheckDataFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& samplesFolder) {
  FolderCheck result;
  // Start-up stops at the first file it cannot use; the owner wants to hear about both.
  for (const PriceFile& file : kPriceFiles) {
    PriceFileCheck check(folder / file.name, file.group);
    try {
      file.load(result.catalogue, folder, &check);
      check.FileRead();
      Append(result.diagnostics, check.diagnostics());
    } catch (const DataFileError& error) {
      // What was read before the fault often explains it.
      Append(result.diagnostics, check.diagnostics());
      result.diagnostics.push_back(Diagnostic{error.file(), error.where().line,
                                              error.where().column, Diagnostic::Severity::Error,
                                              StartupFailureMessage(error, folder, samplesFolder)});
      result.starts = false;
    }
  }

  result.passwordFile = folder / kPasswordFileName;
  try {
    ReadStoredPassword(result.passwordFile);
    result.passwordUsable = true;
  } catch (const DataFileError& error) {
    // Only what is wrong with the file: never the password or anything about it.
    result.diagnostics.push_back(Diagnostic{result.passwordFile, error.where().line,
                                            error.where().column, Diagnostic::Severity::Warning,
                                            "the password file holds no usable password (" +
                                                error.problem() +
                                                "), so File, Exit cannot end the program"});
  }
  return result;
}

}  // namespace tollory::check
