// The UTF-8/UTF-16 conversion of names and values for UTF-16 files.
#include <gtest/gtest.h>

#include <string>

#include "platform/profile/ini_codec.h"

namespace {

// Round-trips a sample holding one-, two-, three- and four-byte UTF-8 characters, then checks that
// malformed input on either side becomes replacement characters.
TEST(IniUnicodeTest, ConvertsBetweenUtf8AndUtf16) {
  EXPECT_EQ(Utf8ToUtf16("aż€😀"), u"aż€😀");
  EXPECT_EQ(Utf16ToUtf8(u"aż€😀"), "aż€😀");
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // Each case names one kind of malformed UTF-8; the expected UTF-16 shows how many U+FFFD each
  // malformed run yields, with the ASCII around it kept.
  const Case invalid[] = {
      {"LoneContinuation", "a\x80z", u"a\uFFFDz"},
      {"TruncatedAtEnd", "a\xE2\x82", u"a\uFFFD"},
      {"TruncatedBeforeAscii", "\xE2\x82z", u"\uFFFDz"},
      {"Overlong", "\xC0\xAF\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"InvalidLead", "\xFF\xF8", u"\uFFFD\uFFFD"},
  };
  for (const Case& c : invalid) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  }
  // A high surrogate followed by a letter, and a low surrogate standing alone, each become the
  // three UTF-8 bytes of U+FFFD.
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
  EXPECT_EQ(Utf16ToUtf8(std::u16string(lone, 4)),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  const char16_t highAtEnd[] = {0xD83D};
  EXPECT_EQ(Utf16ToUtf8(std::u16string(highAtEnd, 1)), "\xEF\xBF\xBD");
}

}  // namespace
