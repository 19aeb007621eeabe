// Every fixed text the program shows, each whole, in UTF-8; "%d" and "%s" mark where fill()
// puts the values, in order. Each text is declared once, in one of the lists below, which makes
// its place in texts::all and its key, by which a TextTable (text_table.hpp) gives it in the
// console's own charset.
#pragma once

#include "texts/fill.hpp"

#include <cstddef>
#include <string_view>

namespace modinv::texts {

// clang-format off
// The usual slips that make an answer not an integer, each with why in words: answer.hpp makes
// its kinds of Slip from this list, in this order, and a report shows key::slips[slip].
#define MODINV_SLIPS(SLIP)                                                                        \
  /* nothing but white space */                                                                   \
  SLIP(empty, "回答为空")                                                                         \
  /* a sign and nothing after it */                                                               \
  SLIP(sign_without_digits, "符号后面没有数字")                                                   \
  /* "_" first, last, after the sign or doubled */                                                \
  SLIP(misplaced_underscore, "“_”只能单个出现在两个数字之间")                                     \
  /* white space between digits or after the sign */                                              \
  SLIP(blank_inside, "数字中间和符号后面不能有空白")                                              \
  /* "." and its full-width and ideographic forms */                                              \
  SLIP(decimal_point, "整数不能有小数点")                                                         \
  /* "," and its full-width, ideographic and Arabic forms */                                      \
  SLIP(grouping_comma, "不能用逗号分组，可用“_”，如 1_000")                                       \
  /* 0x, 0b, 0o */                                                                                \
  SLIP(base_prefix, "只接受十进制，不接受进制前缀")                                               \
  /* 1e5 */                                                                                       \
  SLIP(exponent, "不接受指数写法")                                                                \
  /* "－", "＋", the minus sign U+2212 and the like */                                            \
  SLIP(full_width_sign, "请用半角（ASCII）的“-”或“+”")                                            \
  /* U+FEFF, which some editors put at the start of a file */                                     \
  SLIP(byte_order_mark, "这是字节顺序标记（BOM），请把文件存为不带 BOM 的文本")                   \
  /* any other character no integer has there, the last resort */                                 \
  SLIP(other, "不是十进制数字")

#define MODINV_TEXTS(TEXT)                                                                        \
  TEXT(prompt_a, "请输入a的值：")                                                                 \
  TEXT(prompt_n, "请输入n的值：")                                                                 \
  /* The two result messages, each followed by line_end: a, n, the gcd (and the inverse). */      \
  TEXT(no_inverse_message, "无逆元，gcd(%d, %d) = %d")                                            \
  TEXT(inverse_message, "gcd(%d, %d) = %d \n a的逆元：%d")                                        \
  TEXT(line_end, "\n")                                                                            \
  /* Every report on standard error is one line: this around its body. */                         \
  TEXT(report, "modinv：%s\n")                                                                    \
  /* An answer that is not an integer: the line number, the answer as shown, why. */              \
  TEXT(not_an_integer, "第 %s 行不是整数：“%s”——%s。")                                            \
  /* Why, when a character is to blame: its position, the character as shown, its code point,     \
     the slip. */                                                                                 \
  TEXT(refused_character, "第 %s 个字符“%s”（U+%s）：%s")                                         \
  /* A long answer shown cut: its head, the elision, its tail, then its length. */                \
  TEXT(elision, "…")                                                                              \
  TEXT(whole_length, "（共 %s 个字符）")                                                          \
  TEXT(length_read, "（已读 %s 个字符，此行未读完）")                                             \
  /* The line number, the charset's name, the position of the first invalid byte in the line      \
     and the bytes from there in hexadecimal. */                                                  \
  TEXT(invalid_bytes, "第 %s 行含有 %s 编码中无效的字节：第 %s 个字节起为 %s。")                  \
  /* After a report on a line that looks like ASCII text in UTF-16 or UTF-32: that encoding's     \
     name (one of the two after it), then the charset's name. */                                  \
  TEXT(looks_like_wide_text, "这一行看来是 %s 编码的文本，请先转换为 %s。")                       \
  TEXT(utf_16, "UTF-16")                                                                          \
  TEXT(utf_32, "UTF-32")                                                                          \
  /* The line number and the limit in bytes. */                                                   \
  TEXT(line_too_long, "第 %s 行达到终端一行的长度上限（%s 字节），可能已被截断。")                \
  TEXT(input_ended_before_a, "输入已结束，未读到a的值。")                                         \
  TEXT(input_ended_before_n, "输入已结束，未读到n的值。")                                         \
  /* The terminal went away while the answer was being typed. */                                  \
  TEXT(terminal_gone_during_a, "终端已断开，a的值未输入完，未作处理。")                           \
  TEXT(terminal_gone_during_n, "终端已断开，n的值未输入完，未作处理。")                           \
  /* What went wrong with the stream: why, in words. */                                           \
  TEXT(cannot_read_input, "无法读取标准输入：%s")                                                 \
  TEXT(cannot_write_output, "无法写入标准输出：%s")                                               \
  TEXT(cannot_write_errors, "无法写入标准错误：%s")                                               \
  /* After a failed write to a file: where in it (a byte number) the write left a result or a     \
     prompt it could neither finish nor take back, the bytes after it not being its own. */       \
  TEXT(unfinished_record_left,                                                                    \
       "；文件从第 %s 个字节起是一个未写完的结果或提示，其后的字节不是这次写入的，无法截去")     \
  /* Why, for the usual causes; the rest go by their errno name. */                               \
  TEXT(stream_closed, "流已关闭（EBADF）")                                                        \
  TEXT(not_open_for_reading, "未以读方式打开（EBADF）")                                           \
  TEXT(not_open_for_writing, "未以写方式打开（EBADF）")                                           \
  TEXT(is_a_directory, "这是一个目录（EISDIR）")                                                  \
  TEXT(no_space_left, "设备上没有剩余空间（ENOSPC）")                                             \
  TEXT(file_too_large, "文件超出大小限制（EFBIG）")                                               \
  TEXT(quota_exceeded, "超出磁盘配额（EDQUOT）")                                                  \
  TEXT(connection_reset, "连接被对方重置（ECONNRESET）")                                          \
  TEXT(reader_gone, "读取端已关闭（EPIPE）")                                                      \
  TEXT(input_output_error, "输入输出错误（EIO）")                                                 \
  TEXT(permission_denied, "没有权限（EACCES）")                                                   \
  TEXT(not_readable_or_writable_so, "此流不能这样读写（EINVAL）")                                 \
  /* A cause that has no errno name: its number. */                                               \
  TEXT(errno_number, "errno %s")                                                                  \
  TEXT(out_of_memory, "内存不足，无法继续。")                                                     \
  /* The session's thread could not be made: why. */                                              \
  TEXT(no_thread, "无法创建运行会话的线程：%s，无法继续。")                                       \
  TEXT(thread_limit_reached, "进程或线程数已达上限（EAGAIN）")                                    \
  TEXT(input_is_output, "标准输入和标准输出是同一个文件，写入会毁掉尚未读取的输入，因此未作处理。")
// clang-format on

/// Every text above, in the order of the lists: a charset is checked against every text there is.
#define MODINV_LIST_TEXT(name, text) text,
inline constexpr std::string_view all[] = {MODINV_TEXTS(MODINV_LIST_TEXT)
                                               MODINV_SLIPS(MODINV_LIST_TEXT)};
#undef MODINV_LIST_TEXT

namespace detail {
/// Where each text stands in `all`.
#define MODINV_PLACE_TEXT(name, text) name,
#define MODINV_PLACE_SLIP(name, text) slip_##name,
enum Place : std::size_t { MODINV_TEXTS(MODINV_PLACE_TEXT) MODINV_SLIPS(MODINV_PLACE_SLIP) };
#undef MODINV_PLACE_SLIP
#undef MODINV_PLACE_TEXT
}  // namespace detail

/// A text, by where it stands in `all`, which knows how many values it takes: a fill() with one
/// value too many or too few does not compile. A TextTable holds the texts in the console's
/// charset; utf8() gives the program's own.
template <std::size_t Placeholders>
struct Key {
  std::size_t index;
};

/// One key for each text of the first list, named after it, and one for each slip.
namespace key {
#define MODINV_KEY_TEXT(name, text) inline constexpr Key<placeholders_in(text)> name{detail::name};
MODINV_TEXTS(MODINV_KEY_TEXT)
#undef MODINV_KEY_TEXT
/// Why an answer is not an integer, one text per kind of Slip, in the order of the kinds.
#define MODINV_KEY_SLIP(name, text) Key<0>{detail::slip_##name},
inline constexpr Key<0> slips[] = {MODINV_SLIPS(MODINV_KEY_SLIP)};
#undef MODINV_KEY_SLIP
}  // namespace key

/// A text in UTF-8, cut at its placeholders, with no table to look it up in: for what must be
/// written when nothing more can be allocated.
template <std::size_t Placeholders>
constexpr CutText<Placeholders> utf8(Key<Placeholders> key) {
  return cut_at_placeholders<Placeholders>(all[key.index]);
}

/// A text without placeholders in UTF-8, whole.
constexpr std::string_view whole_utf8(Key<0> key) { return all[key.index]; }

#undef MODINV_TEXTS

}  // namespace modinv::texts
