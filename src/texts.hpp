// Every fixed text the program shows, in UTF-8. The console re-encodes them for the locale.
#pragma once

#include <array>
#include <string_view>

namespace modinv::texts {

inline constexpr std::string_view prompt_a = "请输入a的值：";
inline constexpr std::string_view prompt_n = "请输入n的值：";

// The no-inverse message: 无逆元，gcd(a, n) = gcd
inline constexpr std::string_view no_inverse_head = "无逆元，gcd(";
// The inverse message, two lines: gcd(a, n) = 1 ⏎ a的逆元：inverse
inline constexpr std::string_view inverse_head = "gcd(";
inline constexpr std::string_view between_operands = ", ";
inline constexpr std::string_view before_gcd = ") = ";
inline constexpr std::string_view before_inverse = " \n a的逆元：";
inline constexpr std::string_view line_end = "\n";

// Error reports on standard error; each is one line.
inline constexpr std::string_view report_head = "modinv：";
inline constexpr std::string_view line_label_head = "第 ";
inline constexpr std::string_view line_label_tail = " 行";
inline constexpr std::string_view not_an_integer = "不是整数：";
inline constexpr std::string_view quote_open = "“";
inline constexpr std::string_view quote_close = "”";
// After the quoted answer: where it goes wrong and, for the usual slips, what to type instead.
inline constexpr std::string_view rejection_head = "——";
inline constexpr std::string_view character_position_head = "第 ";
inline constexpr std::string_view character_position_tail = " 个字符";
inline constexpr std::string_view code_point_head = "（U+";
inline constexpr std::string_view code_point_tail = "）：";
inline constexpr std::string_view rejection_tail = "。";
inline constexpr std::string_view slip_empty = "回答为空";
inline constexpr std::string_view slip_sign_without_digits = "符号后面没有数字";
inline constexpr std::string_view slip_misplaced_underscore = "“_”只能单个出现在两个数字之间";
inline constexpr std::string_view slip_blank_inside = "数字中间和符号后面不能有空白";
inline constexpr std::string_view slip_decimal_point = "整数不能有小数点";
inline constexpr std::string_view slip_grouping_comma = "不能用逗号分组，可用“_”，如 1_000";
inline constexpr std::string_view slip_base_prefix = "只接受十进制，不接受进制前缀";
inline constexpr std::string_view slip_exponent = "不接受指数写法";
inline constexpr std::string_view slip_full_width_sign = "请用半角（ASCII）的“-”或“+”";
inline constexpr std::string_view slip_other = "不是十进制数字";
inline constexpr std::string_view invalid_bytes_head = "含有 ";
inline constexpr std::string_view invalid_bytes_tail = " 编码中无效的字节。";
inline constexpr std::string_view line_too_long_head = "达到终端一行的长度上限（";
inline constexpr std::string_view line_too_long_tail = " 字节），可能已被截断。";
inline constexpr std::string_view input_ended_before_a = "输入已结束，未读到a的值。";
inline constexpr std::string_view input_ended_before_n = "输入已结束，未读到n的值。";
inline constexpr std::string_view cannot_read_input = "无法读取标准输入：";
inline constexpr std::string_view cannot_write_output = "无法写入标准输出：";
inline constexpr std::string_view cannot_write_errors = "无法写入标准错误：";
inline constexpr std::string_view out_of_memory = "内存不足，无法继续。";
// Marks where a long rejected text was cut, and says how long it was.
inline constexpr std::string_view elision = "…";
inline constexpr std::string_view length_head = "（共 ";
inline constexpr std::string_view length_tail = " 个字符）";
// For a line that was given up on before its end, once it could no longer be an integer.
inline constexpr std::string_view read_length_head = "（已读 ";
inline constexpr std::string_view read_length_tail = " 个字符，此行未读完）";

// All of the above, for checking that a charset can hold them.
inline constexpr std::array all = {
    prompt_a, prompt_n, no_inverse_head, inverse_head, between_operands, before_gcd,
    before_inverse, line_end, report_head, line_label_head, line_label_tail, not_an_integer,
    quote_open, quote_close, rejection_head, character_position_head, character_position_tail,
    code_point_head, code_point_tail, rejection_tail, slip_empty, slip_sign_without_digits,
    slip_misplaced_underscore, slip_blank_inside, slip_decimal_point, slip_grouping_comma,
    slip_base_prefix, slip_exponent, slip_full_width_sign, slip_other, invalid_bytes_head, invalid_bytes_tail, line_too_long_head,
    line_too_long_tail, input_ended_before_a,
    input_ended_before_n, cannot_read_input, cannot_write_output, cannot_write_errors, out_of_memory, elision, length_head,
    length_tail, read_length_head, read_length_tail};

}  // namespace modinv::texts
