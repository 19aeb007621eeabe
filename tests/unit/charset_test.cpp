#include "console/charset.hpp"
#include "answer/answer.hpp"
#include "support/prompts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace modinv {
namespace {

TEST(Utf8Charset, PassesWellFormedTextAndRejectsEveryIllFormedKind) {
  Charset charset = Charset::utf8();
  std::string scratch;
  EXPECT_EQ(charset.decode("\uFF15\u3000x", scratch), "\uFF15\u3000x");
  const std::pair<const char*, std::string> ill_formed[] = {
      {"stray continuation byte", "\x80"},
      {"overlong slash", "\xC0\xAF"},
      {"overlong three-byte form", "\xE0\x80\xAF"},
      {"surrogate", "\xED\xA0\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80"},
      {"cut sequence at the end", "5\xE4\xBD"},
      {"lead byte FF", "\xFF"},
  };
  for (const auto& [why, bytes] : ill_formed) EXPECT_FALSE(charset.decode(bytes, scratch)) << why;
}

TEST(Gb18030Charset, DecodesBeforeTheDigitsAreRead) {
  auto charset = Charset::named("GB18030");
  ASSERT_TRUE(charset.has_value());
  std::string scratch;
  // Full-width ５ in GB18030.
  EXPECT_EQ(charset->decode("\xA3\xB5", scratch), "\uFF15");
  // A four-byte character whose bytes include the ASCII digits 0 and 0: not an answer of 0.
  const auto decoded = charset->decode("\x81\x30\x81\x30", scratch);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, "\u0080");
  EXPECT_FALSE(convert_answer(*decoded).has_value());
  // A lead byte with nothing after it, and a lead byte with an impossible trail byte.
  EXPECT_FALSE(charset->decode("5\x81", scratch).has_value());
  EXPECT_FALSE(charset->decode("\x81\x7F", scratch).has_value());
  // A UTF-8 byte-order mark starting the line is read as the mark, not as the GB18030 character
  // its first two bytes make; what follows it is GB18030 as ever (here a full-width ５).
  EXPECT_EQ(charset->decode("\xEF\xBB\xBF\xA3\xB5", scratch), "\uFEFF\uFF15");
  EXPECT_EQ(charset->invalid_at("\xEF\xBB\xBF\xA3\xB5\x81"), 5u);
  EXPECT_EQ(charset->decode("3\xEF\xBB\xBF", scratch), std::nullopt) << "only at the start";
}

TEST(Gb18030Charset, EncodesTheProgramsTextsAndRoundTrips) {
  auto charset = Charset::named("GB18030");
  ASSERT_TRUE(charset.has_value());
  std::string scratch;
  EXPECT_EQ(charset->encode(testing::prompt_a, scratch), testing::gb18030_prompt_a);
  EXPECT_EQ(charset->encode(testing::prompt_n, scratch), testing::gb18030_prompt_n);
  const std::string text = "无逆元，gcd(4, 6) = 2\n\U0001D7CF";
  const std::string encoded(charset->encode(text, scratch));
  std::string back_scratch;
  EXPECT_EQ(charset->decode(encoded, back_scratch), text);
}

TEST(CharsetOfCodeset, SpeaksOnlyCharsetsThatHoldEveryTextFaithfully) {
  const struct {
    const char* codeset;
    const char* spoken;
    const char* why;
  } cases[] = {
      {"UTF-8", "UTF-8", "itself"},
      {"GB18030", "GB18030", "holds every character"},
      {"GBK", "GBK", "holds every text of ours"},
      {"GB2312", "GB2312", "the plain zh_CN locale: its own dash for ours"},
      {"ANSI_X3.4-1968", "UTF-8", "the C locale, as glibc names it"},
      {"US-ASCII", "UTF-8", "the C locale, as the BSDs and macOS name it"},
      {"ISO-8859-1", "UTF-8", "no Chinese characters"},
      {"BIG5", "UTF-8", "traditional characters only: no 请"},
      {"BIG5-HKSCS", "UTF-8", "traditional characters and Hong Kong's own: no 请"},
      {"EUC-TW", "UTF-8", "traditional characters only: no 请"},
      {"ISO-8859-1//TRANSLIT", "UTF-8", "converts with stand-ins, counted rather than failed"},
  };
  for (const auto& c : cases) EXPECT_EQ(Charset::of_codeset(c.codeset).name(), c.spoken) << c.why;
}

TEST(Gb2312Charset, WritesOurDashesAsItsOwn) {
  Charset charset = Charset::of_codeset("GB2312");
  ASSERT_EQ(charset.name(), "GB2312");
  std::string scratch;
  EXPECT_EQ(charset.encode("”——第", scratch), "\xA1\xB1\xA1\xAA\xA1\xAA\xB5\xDA");
}

TEST(CharsetNames, UnknownNamesAreRefused) {
  EXPECT_FALSE(Charset::named("NO-SUCH-CHARSET").has_value());
  EXPECT_EQ(Charset::named("utf8")->name(), "UTF-8");
}

}  // namespace
}  // namespace modinv
