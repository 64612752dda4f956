// The conversion between UTF-8, the text of names and values at the profile functions'
// interface, and UTF-16, the text of a UTF-16LE settings file.
#ifndef OKNO_PLATFORM_PROFILE_INI_CODEC_H
#define OKNO_PLATFORM_PROFILE_INI_CODEC_H

#include <string>
#include <string_view>

// Converts UTF-8 to UTF-16. Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view Text);

// Converts UTF-16 to UTF-8. Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view Text);

// Appends the code point Cp (at most U+10FFFF) to Out in UTF-8.
void AppendUtf8(std::string& Out, char32_t Cp);

#endif  // OKNO_PLATFORM_PROFILE_INI_CODEC_H
