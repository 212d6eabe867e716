#pragma once

// Every caption and message the three windows show, in one place. The core's messages stay
// in core/messages.h, the start-up's in core/startup_message.h (the check command prints it
// too); the brand and shoe type names come from the core's catalogue.

#include <string>

namespace tollory::texts {

// The order form.
inline constexpr char kMainCaption[] = "Tollory Feet - Dellimar's Shoe Store";
inline constexpr char kSelectBrand[] = "Please Select Brand:";
inline constexpr char kBrandList[] = "Brand";
inline constexpr char kFor[] = "For:";
inline constexpr char kAdult[] = "Adult";
inline constexpr char kChildren[] = "Children";
inline constexpr char kTypeHeading[] = "Type";
inline constexpr char kPriceHeading[] = "Price";
inline constexpr char kQtyHeading[] = "Qty";
inline constexpr char kSubtotalHeading[] = "SubTotal";
inline constexpr char kTimes[] = "X";
inline constexpr char kEquals[] = "=";
inline constexpr char kYourTotal[] = "Your Total is:  ";
inline constexpr char kTotal[] = "Total";
inline constexpr char kNoAmount[] = "$0.00";
inline constexpr char kNoQuantity[] = "0";
// What a screen reader hears after the colour commands.
inline constexpr char kColourChosenFormat[] = "Background colour red %1, green %2, blue %3";
inline constexpr char kColourDefault[] = "Background colour Default";
// A row's boxes are named after its shoe type: "Running price".
inline constexpr char kPriceSuffix[] = " price";
inline constexpr char kQuantitySuffix[] = " quantity";
inline constexpr char kSubtotalSuffix[] = " subtotal";
inline constexpr char kCalculate[] = "&Calculate";
inline constexpr char kReset[] = "&Reset";
inline constexpr char kMenuFile[] = "&File";
inline constexpr char kMenuExit[] = "E&xit";
inline constexpr char kMenuPreferences[] = "&Preferences";
inline constexpr char kMenuColors[] = "&Colors";
inline constexpr char kMenuCustom[] = "Custom";
inline constexpr char kMenuDefault[] = "Default";
inline constexpr char kMenuHelp[] = "&Help";
inline constexpr char kMenuAbout[] = "&About...";
inline constexpr char kUnexpectedError[] =
    "Unexpected error has occurred\r\nPlease contact support person";

// The exit lock.
inline constexpr char kPasswordCaption[] = "Password";
inline constexpr char kPasswordPrompt[] =
    "Please enter password in order to terminate the program...";
inline constexpr char kPasswordInitialText[] = "Text1";
inline constexpr char kPasswordBox[] = "Password";
inline constexpr char kPasswordOK[] = "&OK";
inline constexpr char kIncorrectPassword[] = "Incorrect password!!!  System won't terminate.";
inline constexpr char kGoodbye[] = "Thank you for using Tollory Shoes System.  Please come again.";
// Names the file and what is wrong with it, never anything that was typed; `place` is empty
// when the fault is in no one place.
inline std::string PasswordFileUnusableMessage(const std::string& file, const std::string& place,
                                               const std::string& problem) {
  std::string message = "The password file \"" + file + "\" cannot be used: " + problem;
  if (!place.empty()) message += " (" + place + ")";
  return message + ".  The program keeps running.";
}
inline constexpr char kPasswordFileUnreadable[] = "the file could not be read";

// The About dialog; its title and version come from the build.
inline constexpr char kAboutCaptionPrefix[] = "About ";
inline constexpr char kVersionFormat[] = "Version %1.%2.%3";
inline constexpr char kVersionSpokenFormat[] = "Version number %1.%2.%3";
inline constexpr char kAboutDescription[] =
    "Tollory Shoes: the order form of Dellimar's Shoe Store, by the Tollory team. Made for the "
    "clerks at the sales counter. Thanks to the staff who tried it out.";
inline constexpr char kAboutOK[] = "OK";
inline constexpr char kAboutSysInfo[] = "&System Info...";
inline constexpr char kSysInfoUnavailable[] = "System Information Is Unavailable At This Time";

}  // namespace tollory::texts
