// The charsets of Windows' code pages, converted by Windows itself: under Wine here, which
// converts GBK (936) and UTF-8 (65001) but not GB18030 (54936).
#include "console/windows/code_pages.hpp"
#include "console/charset.hpp"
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

TEST(CodePage54936, IsGb18030WhereWindowsConvertsIt) {
  std::optional<Charset> gb18030 = Charset::named("CP54936");
  if (!gb18030) GTEST_SKIP() << "this Windows (Wine) does not convert code page 54936";
  std::string scratch;
  EXPECT_EQ(gb18030->encode(testing::prompt_a, scratch), testing::gb18030_prompt_a);
  // A four-byte character, whose bytes hold ASCII digits: not an answer of 0.
  EXPECT_EQ(gb18030->decode("\x81\x30\x81\x30", scratch), "\u0080");
  EXPECT_EQ(gb18030->encode("\U0001D7CF", scratch), "\x94\x32\xBE\x35");
}

TEST(CodePages, ThoseThatCannotHoldTheTextsGiveWayToUtf8) {
  for (const char* name : {"CP1252", "CP437", "CP99999", "GB18030"}) {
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
