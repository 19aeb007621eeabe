#include "texts/text_table.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace modinv {
namespace {

TEST(TextTable, CutsTheProgramsOwnTextsAtTheirPlaceholders) {
  const TextTable& table = TextTable::own();
  const CutText<4> inverse = table.cut(texts::key::inverse_message);
  const CutText<4> expected{{"gcd(", ", ", ") = ", " \n a的逆元：", ""}};
  EXPECT_EQ(inverse.parts, expected.parts);
  EXPECT_EQ(table.whole(texts::key::prompt_a), texts::whole_utf8(texts::key::prompt_a));
  EXPECT_EQ(table.whole(texts::key::input_is_output),
            texts::whole_utf8(texts::key::input_is_output))
      << "the last text";
  std::string filled;
  fill(filled, table.cut(texts::key::report), "x");
  EXPECT_EQ(filled, "modinv：x\n");
}

TEST(TextTable, TakesAConversionOnlyWhenItKeepsEveryPlaceholder) {
  const auto replace_first = [](std::string_view from, std::string_view to) {
    return [from, to](std::string_view text) -> std::optional<std::string> {
      std::string converted(text);
      if (const std::size_t at = converted.find(from); at != std::string::npos) {
        converted.replace(at, from.size(), to);
      }
      return converted;
    };
  };
  const struct {
    const char* why;
    TextTable::Converter convert;
    bool taken;
  } cases[] = {
      {"as it is", [](std::string_view text) { return std::string(text); }, true},
      {"text around the placeholders changed", replace_first("gcd", "GCD"), true},
      {"a placeholder lost", replace_first("%d", "d"), false},
      {"a placeholder of another kind", replace_first("%s", "%d"), false},
      {"a placeholder more", replace_first("）", "%s"), false},
      {"a '%' that ends the text", replace_first("\n", "%"), false},
      {"a text that does not convert",
       [](std::string_view text) -> std::optional<std::string> {
         if (text == texts::whole_utf8(texts::key::elision)) return std::nullopt;
         return std::string(text);
       },
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextTable::converted(c.convert).has_value(), c.taken) << c.why;
  }
}

TEST(TextTable, KeepsItsConvertedTextsWhereverItGoes) {
  std::optional<TextTable> converted = TextTable::converted([](std::string_view text) {
    std::string bracketed(text);
    bracketed.insert(bracketed.begin(), '[');
    bracketed.push_back(']');
    return bracketed;
  });
  ASSERT_TRUE(converted.has_value());
  const TextTable moved = std::move(*converted);
  converted.reset();
  const TextTable copy = moved;
  for (const TextTable* table : {&moved, &copy}) {
    EXPECT_EQ(table->whole(texts::key::prompt_n), "[请输入n的值：]");
    const CutText<3> no_inverse = table->cut(texts::key::no_inverse_message);
    const CutText<3> expected{{"[无逆元，gcd(", ", ", ") = ", "]"}};
    EXPECT_EQ(no_inverse.parts, expected.parts);
  }
}

}  // namespace
}  // namespace modinv
