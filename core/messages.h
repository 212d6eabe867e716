/*
 * Holds the fixed texts that OrderSheet's operations put in an Outcome's messages, kept apart from
 * the rules that choose them.
 */
#pragma once

namespace tollory::messages {

inline constexpr const char* kSelectBrandFirst = "Please select Brand first.";
inline constexpr const char* kQuantityBelowZero = "Please enter data greater than or equal to 0.";
inline constexpr const char* kNotANumber = "Data entered is not a number.  Data rejected.";
inline constexpr const char* kSelectAShoeType = "Please select at least one type of shoes.";
// The limit is spelled out here, so it must change together with kWholeDollarsMax.
inline constexpr const char* kTotalTooLarge =
    "The total is more than $32767.00.  Please split the order.";
inline constexpr const char* kTotalTooSmall =
    "The total is less than $-32768.00.  Please split the order.";

}  // namespace tollory::messages
