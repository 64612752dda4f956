// The document's account of whether its edits change the file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/profile/ini_document.h"
#include "support/ini_test_util.h"

namespace {

// Writes that set keys to what they already read as change nothing; a write undone by a
// later one in the same save leaves its line as it was.
TEST(IniChangedTest, OnlyWritesThatChangeAValueCount) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::pair<std::string, std::string>> writes;  // key of [A], value
    bool changed;
  };
  const Case cases[] = {
      {"SameValue", "[A]\nx = 1\n", {{"x", "1"}}, false},
      {"SameValueQuoted", "[A]\nx='1'\n", {{"X", " \"1\" "}}, false},
      {"EmptyValue", "[A]\nx=\n", {{"x", ""}}, false},
      {"OtherValue", "[A]\nx=1\n", {{"x", "2"}}, true},
      {"SetAndSetBack", "[A]\nx = 1\n", {{"x", "2"}, {"x", "1"}}, false},
      {"NewKey", "[A]\nx=1\n", {{"y", "1"}}, true},
      {"NewKeyStaysWhenAnotherIsSetBack", "[A]\nx=1\n", {{"x", "2"}, {"y", "1"}, {"x", "1"}}, true},
      {"MissingSection", "", {{"x", "1"}}, true},
      {"Utf16SameValue", Utf16Mark + U16("[A]\r\nx=\"ł\"\r\n"), {{"x", "ł"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc(c.file);
    EXPECT_FALSE(doc.Changed());
    for (const auto& [key, value] : c.writes) doc.Set("A", key, value);
    EXPECT_EQ(doc.Changed(), c.changed);
    EXPECT_EQ(doc.OutputBytes() != c.file, c.changed);
  }
  IniDocument doc("[A]\nx = 1\n");
  doc.Set("A", "x", "2");
  doc.Set("A", "y", "3");
  doc.Set("A", "x", "1");
  EXPECT_EQ(doc.OutputBytes(), "[A]\nx = 1\ny=3\n");
  EXPECT_EQ(doc.Find("A", "x"), "1");
}

}  // namespace
