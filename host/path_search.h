#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tollory {

// System-information programs of desktops without a registry, the preferred one first.
inline constexpr std::array<std::string_view, 4> kSysInfoPrograms = {"hardinfo", "kinfocenter",
                                                                     "cpu-x", "lshw-gtk"};

// The full path of the first of `names`, in their order, that is an executable regular file in
// one of the folders of `searchPath` (a PATH text, folders split by ':'); "" when none is.
// Empty and relative folders are passed over, so the working folder never supplies a program.
std::string FindProgramOnPath(std::span<const std::string_view> names, std::string_view searchPath);

// The first of kSysInfoPrograms on this process's PATH; "" when PATH is unset or holds none.
std::string FindSysInfoOnPath();

}  // namespace tollory
