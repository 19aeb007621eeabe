// Every fixed text the program shows, each whole, in UTF-8; "%d" and "%s" mark where fill()
// puts the values, in order. The console re-encodes them for the locale.
#pragma once

#include <array>
#include <string_view>

namespace modinv::texts {

inline constexpr std::string_view prompt_a = "请输入a的值：";
inline constexpr std::string_view prompt_n = "请输入n的值：";

// The two result messages, each followed by line_end: a, n, the gcd (and the inverse).
inline constexpr std::string_view no_inverse_message = "无逆元，gcd(%d, %d) = %d";
inline constexpr std::string_view inverse_message = "gcd(%d, %d) = %d \n a的逆元：%d";
inline constexpr std::string_view line_end = "\n";

// Every report on standard error is one line: this around its body.
inline constexpr std::string_view report = "modinv：%s\n";

// An answer that is not an integer: the line number, the answer as shown, why.
inline constexpr std::string_view not_an_integer = "第 %s 行不是整数：“%s”——%s。";
// Why, when a character is to blame: its position, the character as shown, its code point, the
// slip.
inline constexpr std::string_view refused_character = "第 %s 个字符“%s”（U+%s）：%s";
inline constexpr std::string_view slip_empty = "回答为空";
inline constexpr std::string_view slip_sign_without_digits = "符号后面没有数字";
inline constexpr std::string_view slip_misplaced_underscore = "“_”只能单个出现在两个数字之间";
inline constexpr std::string_view slip_blank_inside = "数字中间和符号后面不能有空白";
inline constexpr std::string_view slip_decimal_point = "整数不能有小数点";
inline constexpr std::string_view slip_grouping_comma = "不能用逗号分组，可用“_”，如 1_000";
inline constexpr std::string_view slip_base_prefix = "只接受十进制，不接受进制前缀";
inline constexpr std::string_view slip_exponent = "不接受指数写法";
inline constexpr std::string_view slip_full_width_sign = "请用半角（ASCII）的“-”或“+”";
inline constexpr std::string_view slip_byte_order_mark =
    "这是字节顺序标记（BOM），请把文件存为不带 BOM 的文本";
inline constexpr std::string_view slip_other = "不是十进制数字";
// A long answer shown cut: its head, the elision, its tail, then its length.
inline constexpr std::string_view elision = "…";
inline constexpr std::string_view whole_length = "（共 %s 个字符）";
inline constexpr std::string_view length_read = "（已读 %s 个字符，此行未读完）";

// The line number, the charset's name, the position of the first invalid byte in the line and
// the bytes from there in hexadecimal.
inline constexpr std::string_view invalid_bytes = "第 %s 行含有 %s 编码中无效的字节：第 %s 个字节起为 %s。";
// After a report on a line that has a NUL every other byte: the charset's name.
inline constexpr std::string_view looks_like_utf16 = "这一行看来是 UTF-16 编码的文本，请先转换为 %s。";
// The line number and the limit in bytes.
inline constexpr std::string_view line_too_long = "第 %s 行达到终端一行的长度上限（%s 字节），可能已被截断。";
inline constexpr std::string_view input_ended_before_a = "输入已结束，未读到a的值。";
inline constexpr std::string_view input_ended_before_n = "输入已结束，未读到n的值。";
// What went wrong with the stream.
inline constexpr std::string_view cannot_read_input = "无法读取标准输入：%s";
inline constexpr std::string_view cannot_write_output = "无法写入标准输出：%s";
inline constexpr std::string_view cannot_write_errors = "无法写入标准错误：%s";
inline constexpr std::string_view out_of_memory = "内存不足，无法继续。";
inline constexpr std::string_view input_is_output =
    "标准输入和标准输出是同一个文件，写入会毁掉尚未读取的输入，因此未作处理。";

// All of the above, for checking that a charset can hold them.
inline constexpr std::array all = {
    prompt_a, prompt_n, no_inverse_message, inverse_message, line_end, report, not_an_integer,
    refused_character, slip_empty, slip_sign_without_digits, slip_misplaced_underscore,
    slip_blank_inside, slip_decimal_point, slip_grouping_comma, slip_base_prefix, slip_exponent,
    slip_full_width_sign, slip_byte_order_mark, slip_other, elision, whole_length, length_read, invalid_bytes,
    looks_like_utf16, line_too_long, input_ended_before_a, input_ended_before_n, cannot_read_input,
    cannot_write_output, cannot_write_errors, out_of_memory, input_is_output};

}  // namespace modinv::texts
