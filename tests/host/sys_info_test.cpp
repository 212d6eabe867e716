/*
 * Tests how GetKeyValue reads one registry value and in which order StartSysInfo tries its places.
 * A fake registry, file checker and starter stand in for the system and record what is asked of
 * them. The cases therefore compare more than the result: which buffer sizes were requested, which
 * paths were checked and started, and whether each opened key was closed again.
 */
#include "host/sys_info.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/host_fakes.h"

namespace tollory {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Text can be stored with or without a closing NUL. BytesOf gives the second form and this one the
// first, so the cases can cover both.
Bytes WithNul(const std::string& text) {
  Bytes bytes = BytesOf(text);
  bytes.push_back(0);
  return bytes;
}

struct StoredValue {
  std::uint32_t type = Registry::kTypeText;
  Bytes data;
};

// A registry of keys under HKEY_LOCAL_MACHINE that keeps track of what is open.
class FakeRegistry : public Registry {
 public:
  // From key path to value name to value. A path with an empty inner map is a key that opens but
  // holds no values.
  std::map<std::string, std::map<std::string, StoredValue>> keys;
  bool queryThrows = false;
  // Handles given out by Open and not yet closed; empty again once the code under test has cleaned
  // up.
  std::set<Key> open;
  int closes = 0;
  // Counts closes of a handle that was not open, whether closed twice or never given out.
  int strayCloses = 0;
  // The capacity of each Query call in order, including calls that find nothing or throw.
  std::vector<std::size_t> capacities;

  void Put(const std::string& key, const std::string& name, StoredValue value) {
    keys[key][name] = std::move(value);
  }

  // On failure opened is left untouched. Handles count up from 100 and are not reused, so a second
  // close of an old one cannot hit a newer key by chance and shows up as stray.
  bool Open(Key root, const std::string& path, Key& opened) override {
    if (root != kLocalMachine || !keys.contains(path)) return false;
    opened = nextKey_++;
    paths_[opened] = path;
    open.insert(opened);
    return true;
  }
  // A value longer than the capacity fails just as a missing one does, with data and type
  // untouched: 1024 bytes fit into 1024, 1025 do not.
  bool Query(Key key, const std::string& valueName, std::size_t capacity, Bytes& data,
             std::uint32_t& type) override {
    // Recorded before the throw, so that a failing query leaves its trace too.
    capacities.push_back(capacity);
    if (queryThrows) throw std::runtime_error("registry failed");
    // at throws for a handle that Open never gave out, which makes such a mistake fail the test.
    const auto& values = keys.at(paths_.at(key));
    const auto found = values.find(valueName);
    if (found == values.end() || found->second.data.size() > capacity) return false;
    data = found->second.data;
    type = found->second.type;
    return true;
  }
  void Close(Key key) override {
    ++closes;
    if (open.erase(key) == 0) ++strayCloses;
  }

 private:
  Key nextKey_ = 100;
  std::map<Key, std::string> paths_;
};

const std::string kKey = "SOFTWARE\\Test";
const std::string kValue = "Value";

struct KeyValueCase {
  const char* name;
  std::optional<StoredValue> stored;  // nothing: the key exists but holds no such value
  // What the caller's string holds beforehand. Compared with after, it tells whether the call
  // emptied the text, replaced it or left it alone.
  std::string before;
  bool found;
  std::string after;
};
// Names the case in test listings rather than dumping its bytes.
void PrintTo(const KeyValueCase& c, std::ostream* os) { *os << c.name; }

class GetKeyValueTest : public ::testing::TestWithParam<KeyValueCase> {};

// Every row opens the key successfully, so exactly one close is expected whether or not the value
// is found.
TEST_P(GetKeyValueTest, ReadsTheValueAndClosesTheKey) {
  const KeyValueCase& c = GetParam();
  FakeRegistry registry;
  // Creates the key without values, so that MissingValue gets past Open and fails only in Query.
  registry.keys[kKey];
  if (c.stored) registry.Put(kKey, kValue, *c.stored);

  std::string keyVal = c.before;
  EXPECT_EQ(GetKeyValue(registry, Registry::kLocalMachine, kKey, kValue, keyVal), c.found);
  EXPECT_EQ(keyVal, c.after);
  // One query with 1024 bytes and no second attempt with a larger buffer, even for a value that is
  // too long.
  EXPECT_EQ(registry.capacities, std::vector<std::size_t>{1024});
  EXPECT_TRUE(registry.open.empty());
  EXPECT_EQ(registry.closes, 1);
  EXPECT_EQ(registry.strayCloses, 0);
}

const std::string k1024(1024, 'a');

// Type 1 rows expect text with one closing NUL removed if there is one: 1023 letters and a NUL
// fill the 1024 bytes and give 1023 letters. Type 4 rows expect a decimal number from four bytes,
// lowest first, so 78 56 34 12 is 0x12345678, or 305419896, and four FF bytes are 4294967295
// rather than -1. A value that is missing or too long empties the text and returns false, while
// type 2 returns true and leaves the text as it was.
INSTANTIATE_TEST_SUITE_P(
    Values, GetKeyValueTest,
    ::testing::Values(
        KeyValueCase{"TextWithNul", StoredValue{1, WithNul("C:\\Tools\\msinfo32.exe")}, "", true,
                     "C:\\Tools\\msinfo32.exe"},
        KeyValueCase{"TextWithoutNul", StoredValue{1, BytesOf("C:\\Tools\\msinfo32.exe")}, "", true,
                     "C:\\Tools\\msinfo32.exe"},
        KeyValueCase{"OnlyTheNul", StoredValue{1, Bytes{0}}, "old", true, ""},
        KeyValueCase{"EmptyText", StoredValue{1, Bytes{}}, "old", true, ""},
        KeyValueCase{"Exactly1024Bytes", StoredValue{1, BytesOf(k1024)}, "", true, k1024},
        KeyValueCase{"Exactly1024BytesEndingInNul", StoredValue{1, WithNul(std::string(1023, 'b'))},
                     "", true, std::string(1023, 'b')},
        KeyValueCase{"LongerThanTheBuffer", StoredValue{1, BytesOf(k1024 + "a")}, "old", false, ""},
        // A number's high bytes are often zero: they are not a text's NUL.
        KeyValueCase{"SmallNumber", StoredValue{4, Bytes{5, 0, 0, 0}}, "old", true, "5"},
        KeyValueCase{"NumberIsLittleEndian", StoredValue{4, Bytes{0x78, 0x56, 0x34, 0x12}}, "",
                     true, "305419896"},
        KeyValueCase{"NumberIsUnsigned", StoredValue{4, Bytes{0xFF, 0xFF, 0xFF, 0xFF}}, "", true,
                     "4294967295"},
        KeyValueCase{"OtherTypeLeavesTheText", StoredValue{2, WithNul("%SystemRoot%")}, "before",
                     true, "before"},
        KeyValueCase{"MissingValue", std::nullopt, "old", false, ""}),
    [](const ::testing::TestParamInfo<KeyValueCase>& info) {
      // Becomes part of the test's name, for which googletest takes only letters, digits and
      // underscores.
      return std::string(info.param.name);
    });

// The registry holds no keys, so Open fails and no query follows. The old text has to go all the
// same, and closing a handle that was never obtained would be an error.
TEST(GetKeyValue, KeyThatCannotBeOpenedEmptiesTheTextAndClosesNothing) {
  FakeRegistry registry;
  std::string keyVal = "old";
  EXPECT_FALSE(GetKeyValue(registry, Registry::kLocalMachine, kKey, kValue, keyVal));
  EXPECT_EQ(keyVal, "");
  EXPECT_TRUE(registry.capacities.empty());
  EXPECT_EQ(registry.closes, 0);
}

// The exception has to reach the caller, but only after the key is released; a close placed simply
// after the query would be skipped.
TEST(GetKeyValue, KeyIsClosedWhenTheQueryThrows) {
  FakeRegistry registry;
  registry.Put(kKey, kValue, StoredValue{1, WithNul("x")});
  registry.queryThrows = true;
  std::string keyVal;
  EXPECT_THROW(GetKeyValue(registry, Registry::kLocalMachine, kKey, kValue, keyVal),
               std::runtime_error);
  EXPECT_TRUE(registry.open.empty());
  EXPECT_EQ(registry.closes, 1);
}

const std::string kPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string kRegistered = "C:\\Program Files\\Common Files\\MSInfo\\msinfo32.exe";
const std::string kFolder = "C:\\Program Files\\Common Files\\MSInfo";
// kFolder with the program's name joined on, as StartSysInfo is expected to build it from the
// second place. Its upper case sets it apart from kRegistered, so a recorded path shows which
// place it came from.
const std::string kInFolder = "C:\\Program Files\\Common Files\\MSInfo\\MSINFO32.EXE";
const std::string kOwn = "/usr/bin/hardinfo";

// A row names only what differs from the defaults. Left out, a place holds no value, no file
// exists, every start succeeds and no check or attempt is expected.
struct SysInfoCase {
  const char* name{};
  std::optional<StoredValue> place1{};  // "PATH" of the MSINFO key
  std::optional<StoredValue> place2{};  // "MSINFO" of the Shared Tools Location key
  std::set<std::string> files{};
  std::set<std::string> failingStarts{};
  std::optional<std::string> own{};  // nothing: the host has no place of its own
  bool queryThrows = false;
  bool asksOwn = false;
  // The paths expected to be checked for existence and, below, those expected to be started, both
  // in order and including starts that fail.
  std::vector<std::string> checks{};
  std::vector<std::string> attempts{};
  // True when nothing could be started, which StartSysInfo reports by returning false.
  bool message = false;
};
void PrintTo(const SysInfoCase& c, std::ostream* os) { *os << c.name; }

class StartSysInfoTest : public ::testing::TestWithParam<SysInfoCase> {};

TEST_P(StartSysInfoTest, StartsTheFirstPlaceFoundOrSaysSoOnce) {
  const SysInfoCase& c = GetParam();
  FakeRegistry registry;
  if (c.place1) registry.Put(kPathKey, "PATH", *c.place1);
  if (c.place2) registry.Put(kFolderKey, "MSINFO", *c.place2);
  registry.queryThrows = c.queryThrows;
  testing::FakeFileChecker files;
  files.existing = c.files;
  testing::RecordingStarter starter;
  starter.failing = c.failingStarts;
  int ownAsked = 0;
  // Left unassigned when the row gives no own place, which stands for a host that has none. An own
  // place of "" is something else: it is asked for and yields nothing.
  OwnSysInfoFinder own;
  if (c.own) {
    own = [&] {
      ++ownAsked;
      // Checked at the moment of the call, since a key closed only afterwards would not be noticed
      // by the checks at the end.
      EXPECT_TRUE(registry.open.empty()) << "asked while a key was open";
      return *c.own;
    };
  }

  const bool started = StartSysInfo(registry, files, starter, own);

  EXPECT_EQ(files.checked, c.checks);
  EXPECT_EQ(starter.started, c.attempts);
  // A failure is one answer, which the About dialog turns into its one message.
  EXPECT_EQ(started, !c.message);
  EXPECT_TRUE(registry.open.empty());
  EXPECT_EQ(registry.strayCloses, 0);
  // The host's own place comes only after both registry places came to nothing.
  EXPECT_EQ(ownAsked, c.asksOwn ? 1 : 0);
}

// Built from the strings above. Objects of one source file are initialised from top to bottom, so
// these two have to stay below them.
const StoredValue kPlace1{1, WithNul(kRegistered)};
const StoredValue kPlace2{1, WithNul(kFolder)};

// The first place that yields something is final. A stored first place is started unchecked, and
// if that fails neither the second place nor the own one is tried. The second counts only if the
// program exists in its folder: in OwnPlaceUsedLast the folder is stored but the file is missing,
// so kInFolder is checked, the own place asked and kOwn started. A first place of 1025 bytes does
// not fit the buffer and counts as absent. A registry that throws ends the search at once, without
// asking for the own place.
INSTANTIATE_TEST_SUITE_P(
    Places, StartSysInfoTest,
    ::testing::Values(SysInfoCase{.name = "Place1StartedWithoutExistenceCheck",
                                  .place1 = kPlace1,
                                  .place2 = kPlace2,
                                  .files = {kInFolder},
                                  .own = kOwn,
                                  .attempts = {kRegistered}},
                      SysInfoCase{.name = "Place1ThatCannotStartGivesTheMessage",
                                  .place1 = kPlace1,
                                  .place2 = kPlace2,
                                  .files = {kInFolder},
                                  .failingStarts = {kRegistered},
                                  .own = kOwn,
                                  .attempts = {kRegistered},
                                  .message = true},
                      SysInfoCase{.name = "Place1StoredWithoutNul",
                                  .place1 = StoredValue{1, BytesOf(kRegistered)},
                                  .attempts = {kRegistered}},
                      SysInfoCase{.name = "Place2WithTheProgram",
                                  .place2 = kPlace2,
                                  .files = {kInFolder},
                                  .checks = {kInFolder},
                                  .attempts = {kInFolder}},
                      SysInfoCase{.name = "Place2StoredWithoutNul",
                                  .place2 = StoredValue{1, BytesOf(kFolder)},
                                  .files = {kInFolder},
                                  .checks = {kInFolder},
                                  .attempts = {kInFolder}},
                      SysInfoCase{.name = "Place2WithoutTheProgram",
                                  .place2 = kPlace2,
                                  .checks = {kInFolder},
                                  .message = true},
                      SysInfoCase{.name = "Place2ThatCannotStart",
                                  .place2 = kPlace2,
                                  .files = {kInFolder},
                                  .failingStarts = {kInFolder},
                                  .own = kOwn,
                                  .checks = {kInFolder},
                                  .attempts = {kInFolder},
                                  .message = true},
                      SysInfoCase{.name = "Place1TooLongCountsAsAbsent",
                                  .place1 = StoredValue{1, BytesOf(std::string(1025, 'x'))},
                                  .place2 = kPlace2,
                                  .files = {kInFolder},
                                  .checks = {kInFolder},
                                  .attempts = {kInFolder}},
                      SysInfoCase{.name = "NothingAnywhere", .message = true},
                      SysInfoCase{.name = "OwnPlaceUsedLast",
                                  .place2 = kPlace2,
                                  .own = kOwn,
                                  .asksOwn = true,
                                  .checks = {kInFolder},
                                  .attempts = {kOwn}},
                      SysInfoCase{
                          .name = "OwnPlaceEmpty", .own = "", .asksOwn = true, .message = true},
                      SysInfoCase{.name = "OwnPlaceThatCannotStart",
                                  .failingStarts = {kOwn},
                                  .own = kOwn,
                                  .asksOwn = true,
                                  .attempts = {kOwn},
                                  .message = true},
                      SysInfoCase{.name = "RegistryFailureGivesTheMessageOnce",
                                  .place1 = kPlace1,
                                  .own = kOwn,
                                  .queryThrows = true,
                                  .message = true}),
    [](const ::testing::TestParamInfo<SysInfoCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tollory
