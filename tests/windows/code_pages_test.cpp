// The charsets of Windows' code pages: GBK (936) and UTF-8 (65001) converted by Windows itself
// (by Wine here), GB18030 (54936) by modinv.
#include "console/windows/code_pages.hpp"
#include "charset/charset.hpp"
#include "charset/utf8.hpp"
#include "charset/windows/code_page_names.hpp"
#include "support/prompts.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace modinv {
namespace {

TEST(CodePage936, ReadsAndWritesGbkAndRefusesWhatIsNoGbk) {
  std::optional<Charset> gbk = Charset::named("CP936");
  ASSERT_TRUE(gbk.has_value());
  std::string scratch;
  // The prompts' characters are the same two bytes in GBK as in GB18030.
  EXPECT_EQ(gbk->encode(testing::prompt_a, scratch), testing::gb18030_prompt_a);
  EXPECT_EQ(gbk->texts().whole(texts::key::prompt_n), testing::gb18030_prompt_n);
  EXPECT_EQ(gbk->decode("\xA3\xB5\xA1\xA1", scratch), "\uFF15\u3000")
      << "５ and the ideographic space";
  const struct {
    const char* why;
    std::string bytes;
    std::size_t invalid_at;
  } refused[] = {
      {"a lead byte with nothing after it", "5\x81", 1},
      {"a lead byte with an impossible trail byte", "12\x81\x7F", 2},
      {"a byte that begins no character", "\xA3\xB5\xFF", 2},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(gbk->decode(c.bytes, scratch).has_value()) << c.why;
    EXPECT_EQ(gbk->invalid_at(c.bytes), c.invalid_at) << c.why;
  }
  // A UTF-8 byte-order mark starting the line is the mark, as in every charset but UTF-8.
  EXPECT_EQ(gbk->decode("\xEF\xBB\xBF\xA3\xB5", scratch), "\uFEFF\uFF15");
}

TEST(CodePage65001, IsUtf8ConvertedByWindowsAndRefusesIllFormedBytes) {
  std::optional<Charset> utf8 = Charset::named("CP65001");
  ASSERT_TRUE(utf8.has_value());
  std::string scratch;
  EXPECT_EQ(utf8->encode(testing::prompt_a, scratch), testing::prompt_a);
  const std::string text = "无逆元，gcd(4, 6) = 2\n\U0001D7CF";
  EXPECT_EQ(utf8->decode(text, scratch), text);
  for (const std::string bytes : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "5\xE4\xBD"})
    EXPECT_FALSE(utf8->decode(bytes, scratch).has_value());
  EXPECT_EQ(utf8->invalid_at("12\xE4\xBD"), 2u);
}

TEST(CodePage54936, IsGb18030ConvertedByModinvItself) {
  std::optional<Charset> gb18030 = Charset::named("CP54936");
  ASSERT_TRUE(gb18030.has_value());
  std::string scratch;
  EXPECT_EQ(gb18030->encode(testing::prompt_a, scratch), testing::gb18030_prompt_a);
  EXPECT_EQ(gb18030->texts().whole(texts::key::prompt_n), testing::gb18030_prompt_n);
  // Each kind of code, its first and last characters among them, as GNU iconv writes them.
  const struct {
    const char* utf8;
    std::string bytes;
  } characters[] = {
      {"\u0080", "\x81\x30\x81\x30"},
      {"\u00A5", "\x81\x30\x84\x36"},
      {"\u20AC", "\xA2\xE3"},
      {"\u3000", "\xA1\xA1"},
      {"\uFF15", "\xA3\xB5"},
      {"\u9FA6", "\x82\x35\x8F\x33"},
      {"\uFFFF", "\x84\x31\xA4\x39"},
      {"\U00010000", "\x90\x30\x81\x30"},
      {"\U0001D7CF", "\x94\x33\xEB\x37"},
      {"\U0010FFFF", "\xE3\x32\x9A\x35"},
  };
  for (const auto& c : characters) {
    EXPECT_EQ(gb18030->encode(c.utf8, scratch), c.bytes) << c.utf8;
    EXPECT_EQ(gb18030->decode(c.bytes, scratch), c.utf8) << c.utf8;
  }
  // A four-byte character whose bytes hold ASCII digits is not an answer of 0, and what is no
  // GB18030 is refused where it starts.
  const struct {
    const char* why;
    std::string bytes;
    std::size_t invalid_at;
  } refused[] = {
      {"a lead byte with nothing after it", "5\x81", 1},
      {"a lead byte with an impossible trail byte", "12\x81\x7F", 2},
      {"a four-byte code cut short", "\xA3\xB5\x81\x30\x81", 2},
      {"a four-byte code past U+10FFFF", "7\xE3\x32\x9A\x36", 1},
      {"a four-byte code between the planes' codes", "\x85\x30\x81\x30", 0},
      {"the bytes 80 and FF", "\x80\xFF", 0},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(gb18030->decode(c.bytes, scratch).has_value()) << c.why;
    EXPECT_EQ(gb18030->invalid_at(c.bytes), c.invalid_at) << c.why;
  }
}

TEST(CodePage54936, RoundTripsEveryCharacter) {
  std::optional<Charset> gb18030 = Charset::named("CP54936");
  ASSERT_TRUE(gb18030.has_value());
  std::string character, encoded, scratch;
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;  // surrogates are no characters
    character.clear();
    append_utf8(character, c);
    encoded = gb18030->encode(character, scratch);
    const auto code_point = static_cast<unsigned>(c);
    // Encoding falls back to the UTF-8 itself where a character has no code.
    ASSERT_NE(encoded, character) << std::hex << code_point;
    if (c < 0x10000) {
      ASSERT_TRUE(encoded.size() == 2 || encoded.size() == 4) << std::hex << code_point;
    } else {
      ASSERT_EQ(encoded.size(), 4u) << std::hex << code_point;
    }
    ASSERT_EQ(gb18030->decode(encoded, scratch), character) << std::hex << code_point;
  }
}

TEST(CodePages, ThoseThatCannotHoldTheTextsGiveWayToUtf8) {
  for (const char* name : {"CP1252", "CP437", "CP99999", "GBK"}) {
    const Charset charset = Charset::of_codeset(name);
    EXPECT_TRUE(charset.is_utf8()) << name;
    EXPECT_TRUE(charset.stands_in_for_codeset()) << name;
  }
}

TEST(CodePages, ConsoleBothWaysSpeaksUtf8AndPipesTheAnsiCodePageWithoutAConsole) {
  EXPECT_EQ(bytes_code_page({.input = true, .output = true, .error = true}),
            static_cast<unsigned>(CP_UTF8));
  // The tests run without a console: the ANSI code page, which Wine takes from the locale.
  if (GetConsoleCP() == 0) {
    EXPECT_EQ(bytes_code_page({.input = false, .output = false, .error = false}), GetACP());
  }
  EXPECT_EQ(charset_name(936), "CP936");
  EXPECT_EQ(charset_name(CP_UTF8), "UTF-8");
}

}  // namespace
}  // namespace modinv
