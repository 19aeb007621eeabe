#include "charset/charset.hpp"
#include "answer/answer.hpp"
#include "charset/utf8.hpp"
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

/// Each text as it is, except `from`, which becomes `to`.
Conversion changing(std::string from, std::string to) {
  return [from, to](std::string_view text, std::string& converted) {
    converted = text == from ? to : std::string(text);
    return true;
  };
}

/// Each text as it is, except a character from `first` to `last`, which takes `bytes` bytes.
Conversion lengthening(char32_t first, char32_t last, std::size_t bytes) {
  return [=](std::string_view text, std::string& converted) {
    const char* p = text.data();
    const char32_t c = next_code_point(p, text.data() + text.size());
    const bool one_in_range = p == text.data() + text.size() && c >= first && c <= last;
    converted = one_in_range ? std::string(bytes, 'x') : std::string(text);
    return true;
  };
}

TEST(CharsetAssumptions, HoldForAsciiKeptBothWaysAndCharactersOfAtMostFourBytes) {
  const Conversion as_is = changing("", "");
  const struct {
    const char* why;
    Conversion decode, encode;
    bool kept;
  } cases[] = {
      {"UTF-8 itself", as_is, as_is, true},
      {"every other character in four bytes", as_is, lengthening(0x80, 0x10FFFF, 4), true},
      {"a backslash read as a yen sign", changing("\\", "\u00A5"), as_is, false},
      {"a tilde written as a run of base64", as_is, changing("~", "+AH4-"), false},
      {"a shift out that stands for no character", changing("\x0E", ""), as_is, false},
      {"a plus sign that cannot be read alone",
       [](std::string_view text, std::string& converted) {
         converted = text;
         return text != "+";
       },
       as_is, false},
      {"an ASCII letter written in two bytes, as in UTF-16", as_is,
       changing("A", std::string("\0A", 2)), false},
      {"the CJK ideographs in five bytes", as_is, lengthening(0x4E00, 0x9FFF, 5), false},
      {"every character past the BMP in five bytes", as_is, lengthening(0x10000, 0x10FFFF, 5),
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keeps_ascii_and_short_characters(c.decode, c.encode), c.kept) << c.why;
  }
}

TEST(CharsetOfCodeset, SpeaksOnlyCharsetsThatKeepAsciiAndHoldEveryTextFaithfully) {
  const struct {
    const char* codeset;
    const char* spoken;
    const char* why;
  } cases[] = {
      {"UTF-8", "UTF-8", "itself"},
      {"GB18030", "GB18030", "holds every character, none longer than four bytes"},
      {"GBK", "GBK", "holds every text of ours"},
      {"GB2312", "GB2312", "the plain zh_CN locale: its own dash for ours"},
      {"ANSI_X3.4-1968", "UTF-8", "the C locale, as glibc names it"},
      {"US-ASCII", "UTF-8", "the C locale, as the BSDs and macOS name it"},
      {"ISO-8859-1", "UTF-8", "keeps ASCII, but has no Chinese characters"},
      {"BIG5", "UTF-8", "traditional characters only: no 请"},
      {"BIG5-HKSCS", "UTF-8", "traditional characters and Hong Kong's own: no 请"},
      {"EUC-TW", "UTF-8", "traditional characters only: no 请"},
      {"ISO-8859-1//TRANSLIT", "UTF-8", "converts with stand-ins, counted rather than failed"},
      // Each of these can write every text of ours, but keeps neither ASCII nor, except the
      // last, our placeholders as they are.
      {"UTF-16", "UTF-8", "ASCII in two bytes, after a byte-order mark"},
      {"UTF-32", "UTF-8", "ASCII in four bytes, after a byte-order mark"},
      {"UTF-7", "UTF-8", "'+' opens a run of base64, and '%' is written as one"},
      {"IBM935", "UTF-8", "EBCDIC with simplified Chinese: 'A' is 0xC1"},
      {"ISO-2022-CN", "UTF-8",
       "SO and ESC shift to Chinese, so ASCII bytes stand for it, and each Chinese text is written "
       "with its shifts, more than four bytes"},
      {"NO-SUCH-CHARSET", "UTF-8", "unknown to iconv"},
  };
  for (const auto& c : cases) {
    const Charset charset = Charset::of_codeset(c.codeset);
    EXPECT_EQ(charset.name(), c.spoken) << c.codeset << ": " << c.why;
    // UTF-8 in place of another charset is not what the locale's multibyte functions speak.
    EXPECT_EQ(charset.stands_in_for_codeset(), c.spoken != std::string_view(c.codeset))
        << c.codeset << ": " << c.why;
  }
}

TEST(CharsetOfCodeset, ConvertsEveryTextOnceWhenTakingACharset) {
  const Charset gb18030 = Charset::of_codeset("GB18030");
  ASSERT_EQ(gb18030.name(), "GB18030");
  EXPECT_EQ(gb18030.texts().whole(texts::key::prompt_a),
            "\xC7\xEB\xCA\xE4\xC8\xEB\x61\xB5\xC4\xD6\xB5\xA3\xBA");
  const CutText<3> no_inverse = gb18030.texts().cut(texts::key::no_inverse_message);
  const CutText<3> expected{{"\xCE\xDE\xC4\xE6\xD4\xAA\xA3\xACgcd(", ", ", ") = ", ""}};
  EXPECT_EQ(no_inverse.parts, expected.parts);
  EXPECT_EQ(Charset::utf8().texts().whole(texts::key::prompt_a),
            texts::whole_utf8(texts::key::prompt_a));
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
