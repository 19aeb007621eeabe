// The floor, for comparison only: a program that does only the work no program giving modinv's
// answers can skip, each part done the fastest way we know, with the same bytes out as modinv (the
// prompts, the messages) for the inputs bench/make_inputs writes (one integer a line, ASCII digits
// after an optional '-', no leading zeros). The input is read in large blocks into one buffer and
// parsed in place, eight bytes at a time, each answer checked and its value made in the one pass.
// Pairs of at most 18 digits run the step loop in 32- or 64-bit words, and pairs of at most 38 in
// 128-bit ones until their remainders fit 64 bits, keeping only the coefficient of a; larger ones
// are made limbs, from chunks of 19 digits or by mpn_set_str, whichever is quicker at their
// length, and one mpz_gcdext asks for one cofactor, which is the raw coefficient of a; only that
// result is converted to decimal, a and n being copied from their text. For a long a with a
// one-word n, a mod n is taken from the decimal text, so a is never converted. Everything goes out
// through one buffer, texts longer than it straight through. It ends at the first line that is
// not such a number, or at the end of the input. No Unicode, no rows, no other checks.
#include <gmp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "the digits are read as little-endian");

namespace {

__extension__ using DoubleWord = unsigned __int128;

constexpr std::string_view prompt_a = "请输入a的值：";
constexpr std::string_view prompt_n = "请输入n的值：";
/// Room that the prompts and the message of a pair of at most 38 digits never exceed.
constexpr std::size_t small_pair_room = 256;
/// Bytes read past an answer's start by the fixed-size copies of short texts; the input and the
/// output both have this much to spare.
constexpr std::size_t short_text_copy = 48;

/// Standard output through one buffer of 256 KiB; a text longer than half of it goes straight
/// through.
class Output {
 public:
  Output() : buffer_(static_cast<char*>(std::malloc(capacity))) {}
  ~Output() {
    flush();
    std::free(buffer_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  /// Whether room() may be asked for `count` bytes.
  static bool fits(std::size_t count) { return count <= capacity / 2; }
  /// Where `count` bytes may be written (fits(count)), to be ended by commit().
  char* room(std::size_t count) {
    if (count > capacity - used_) flush();
    return buffer_ + used_;
  }
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_); }

  void put(std::string_view text) {
    if (text.size() > capacity - used_) {
      flush();
      if (text.size() > capacity / 2) return write_all(text);
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void flush() {
    write_all({buffer_, used_});
    used_ = 0;
  }

 private:
  static constexpr std::size_t capacity = std::size_t{1} << 18;

  static void write_all(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t written = write(STDOUT_FILENO, text.data() + at, text.size() - at);
      if (written <= 0) std::exit(2);
      at += static_cast<std::size_t>(written);
    }
  }

  char* buffer_;
  std::size_t used_ = 0;
};

// Eight bytes at a time, the first lowest.
constexpr std::uint64_t each_byte = 0x0101010101010101u;

std::uint64_t eight_bytes(const char* p) {
  std::uint64_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return bytes;
}

/// The high bit of each byte that is not an ASCII digit.
std::uint64_t non_digits(std::uint64_t bytes) {
  const std::uint64_t t = bytes ^ (0x30 * each_byte);
  return (((t & (0x7F * each_byte)) + 0x76 * each_byte) | t) & (0x80 * each_byte);
}

/// The value of eight digit values, one a byte, the first lowest and most significant.
std::uint64_t value_of_digit_bytes(std::uint64_t bytes) {
  bytes = bytes * 10 + (bytes >> 8);
  constexpr std::uint64_t low_bytes = 0x000000FF000000FFu;
  return ((bytes & low_bytes) * (100 + (1000000ull << 32)) +
          ((bytes >> 16) & low_bytes) * (1 + (10000ull << 32))) >>
         32;
}

/// The value of the first `count` (1 to 8) digits at `p`, whatever follows them.
std::uint64_t value_of_few_digits(const char* p, unsigned count) {
  return value_of_digit_bytes((eight_bytes(p) - 0x30 * each_byte) << (64 - 8 * count));
}

constexpr std::uint64_t powers_of_ten[] = {1,       10,        100,        1'000,      10'000,
                                           100'000, 1'000'000, 10'000'000, 100'000'000};

/// The value of `count` digits, at most 19.
std::uint64_t value_of_digits(const char* p, std::size_t count) {
  std::uint64_t value = 0;
  for (; count >= 8; p += 8, count -= 8) {
    value = value * 100'000'000 + value_of_digit_bytes(eight_bytes(p) - 0x30 * each_byte);
  }
  if (count == 0) return value;
  return value * powers_of_ten[count] + value_of_few_digits(p, static_cast<unsigned>(count));
}

/// One answer: its sign and its digits, in the input, and its value where it has at most 38.
struct Answer {
  bool negative;
  const char* digits;
  std::size_t count;
  DoubleWord size;

  const char* text() const { return digits - (negative ? 1 : 0); }
  std::size_t length() const { return count + (negative ? 1 : 0); }
  std::string_view view() const { return {text(), length()}; }
};

constexpr std::uint64_t chunk_limit = 10'000'000'000'000'000'000u;  // 10^19

/// The answer at `p`, which moves past its line; false at a line that is none. The first 16
/// digits are made a value as they are checked, the rest of a short answer from its digits.
bool read_answer(const char*& p, Answer& answer) {
  answer.negative = *p == '-';
  const char* const digits = p + (answer.negative ? 1 : 0);
  const char* q = digits;
  std::uint64_t value = 0;
  for (int words = 0;; ++words) {
    const std::uint64_t bytes = eight_bytes(q);
    const std::uint64_t mask = non_digits(bytes);
    if (mask != 0) {
      const auto count = static_cast<unsigned>(std::countr_zero(mask)) / 8;
      if (count != 0) {
        value = value * powers_of_ten[count] +
                value_of_digit_bytes((bytes - 0x30 * each_byte) << (64 - 8 * count));
      }
      q += count;
      break;
    }
    if (words == 2) {
      // Past 16 digits: the rest only checked, eight at a time.
      std::uint64_t rest;
      while ((rest = non_digits(eight_bytes(q))) == 0) q += 8;
      q += std::countr_zero(rest) / 8;
      break;
    }
    value = value * 100'000'000 + value_of_digit_bytes(bytes - 0x30 * each_byte);
    q += 8;
  }
  answer.digits = digits;
  answer.count = static_cast<std::size_t>(q - digits);
  if (answer.count > 16 && answer.count <= 38) {
    const std::size_t split = answer.count > 19 ? answer.count - 19 : 0;
    answer.size = static_cast<DoubleWord>(value_of_digits(digits, split)) * chunk_limit +
                  value_of_digits(digits + split, answer.count - split);
  } else {
    answer.size = value;
  }
  p = q + 1;
  return answer.count != 0 && *q == '\n';
}

/// Standard input, read in blocks into one buffer that is used again, so that its pages are
/// touched once: a pair cut by the end of a block is moved to the front and read again once the
/// next block is in. A line longer than the buffer makes it grow, to the rest of the input at
/// once where that is a file of known size. Zeros follow the data read, for the reads of eight
/// bytes and the short copies that go past it; at the end, a line break is added where the last
/// line lacks one.
class Input {
 public:
  Input() : buffer_(static_cast<char*>(std::malloc(capacity_ + short_text_copy + 1))) {
    struct stat status {};
    if (fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode)) {
      unread_ = static_cast<std::size_t>(status.st_size);
    }
    mark_end();
  }
  ~Input() { std::free(buffer_); }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// The next pair; false at the end or at a line that is no answer, `answers` then telling how
  /// many were read.
  bool read_pair(Answer& a, Answer& n, int& answers) {
    for (;;) {
      const char* p = at_;
      bool cut = false;
      answers = 0;
      if (read_one(p, a, cut)) {
        answers = 1;
        if (read_one(p, n, cut)) {
          answers = 2;
          at_ = p;
          return true;
        }
      }
      // A pair that ran into the end of the data is read again once the next block is in.
      if (!cut || !refill()) return false;
    }
  }

 private:
  /// The answer at `p`, which moves past it; `cut` where it ran into the end of the data.
  bool read_one(const char*& p, Answer& answer, bool& cut) const {
    if (p == end_) {
      cut = true;
      return false;
    }
    const bool whole = read_answer(p, answer);
    cut = p > end_;
    return whole;
  }

  /// Moves what is left to the front and reads a block after it; false at the end of the input.
  bool refill() {
    if (ended_) return false;
    const auto kept = static_cast<std::size_t>(end_ - at_);
    std::memmove(buffer_, at_, kept);
    if (kept > capacity_ / 2) {
      capacity_ = std::max(2 * capacity_, kept + unread_ + 1);
      buffer_ = static_cast<char*>(std::realloc(buffer_, capacity_ + short_text_copy + 1));
    }
    at_ = buffer_;
    end_ = buffer_ + kept;
    const ssize_t got = read(STDIN_FILENO, buffer_ + kept, capacity_ - kept);
    if (got > 0) {
      end_ += got;
      unread_ -= std::min(unread_, static_cast<std::size_t>(got));
    } else {
      ended_ = true;
      if (end_ != buffer_ && end_[-1] != '\n') *end_++ = '\n';
    }
    mark_end();
    return true;
  }

  void mark_end() { std::memset(end_, 0, short_text_copy); }

  std::size_t capacity_ = std::size_t{1} << 16;
  char* buffer_;
  const char* at_ = buffer_;
  char* end_ = buffer_;
  std::size_t unread_ = 0;
  bool ended_ = false;
};

/// A short text (at most short_text_copy bytes), copied at a fixed size, which needs no call.
char* put_short(char* out, const char* text, std::size_t length) {
  std::memcpy(out, text, short_text_copy);
  return out + length;
}

char* put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* put_size(char* out, DoubleWord size) {
  if (size < chunk_limit) return std::to_chars(out, out + 20, static_cast<std::uint64_t>(size)).ptr;
  const auto high = static_cast<std::uint64_t>(size / chunk_limit);
  std::uint64_t low =
      static_cast<std::uint64_t>(size - static_cast<DoubleWord>(high) * chunk_limit);
  out = std::to_chars(out, out + 20, high).ptr;
  for (int i = 18; i >= 0; --i, low /= 10) out[i] = static_cast<char>('0' + low % 10);
  return out + 19;
}

/// The prompts and the message of a pair whose result is `size`, negative as given.
void put_small_pair(Output& output, const Answer& a, const Answer& n, bool inverse, DoubleWord size,
                    bool negative) {
  using namespace std::string_view_literals;
  char* out = output.room(small_pair_room);
  out = put(out, prompt_a);
  out = put(out, prompt_n);
  out = inverse ? put(out, "gcd("sv) : put(out, "无逆元，gcd("sv);
  out = put_short(out, a.text(), a.length());
  out = put(out, ", "sv);
  out = put_short(out, n.text(), n.length());
  out = inverse ? put(out, ") = 1 \n a的逆元："sv) : put(out, ") = "sv);
  if (negative && size != 0) *out++ = '-';
  out = put_size(out, size);
  *out++ = '\n';
  output.commit(out);
}

/// The first step x mod y (y ≠ 0) with the floor quotient, on signed values, made sizes: the
/// remainder's size, the quotient returned.
template <class Signed, class Unsigned>
Unsigned first_step(Signed x, Signed y, Unsigned& remainder) {
  Signed Q = x / y, r = x % y;
  if (r != 0 && (r ^ y) < 0) --Q, r += y;
  remainder = static_cast<Unsigned>(r < 0 ? -r : r);
  return static_cast<Unsigned>(Q);
}

/// The step loop for pairs of at most 18 digits: after the first step every remainder has the
/// sign of n, so the loop runs on their sizes, in 32 bits where they fit. Only the coefficient of
/// a is kept, the one the message shows.
void small_pair(Output& output, const Answer& a, const Answer& n) {
  const auto sa = static_cast<std::int64_t>(a.size), sn = static_cast<std::int64_t>(n.size);
  const std::int64_t x = a.negative ? -sa : sa, y = n.negative ? -sn : sn;
  if (y == 0 || y == 1) {
    put_small_pair(output, a, n, y == 1, y == 1 ? 0 : a.size, a.negative);
    return;
  }
  // After the first step the rows of a's coefficient are (0, |n|) and (1, |a mod n|).
  auto x2 = static_cast<std::uint64_t>(n.size), y2 = x2;
  first_step(x, y, y2);
  std::uint64_t x1 = 0, y1 = 1;
  const bool positive = !n.negative;
  if ((x2 >> 32) == 0) {
    auto u = static_cast<std::uint32_t>(x2), v = static_cast<std::uint32_t>(y2);
    while (v > 1 || (v == 1 && !positive)) {
      const std::uint32_t q = u / v, t = u % v;
      const std::uint64_t t1 = x1 - q * y1;
      x1 = y1, u = v;
      y1 = t1, v = t;
    }
    x2 = u, y2 = v;
  } else {
    while (y2 > 1 || (y2 == 1 && !positive)) {
      const std::uint64_t q = x2 / y2, t = x2 % y2;
      const std::uint64_t t1 = x1 - q * y1;
      x1 = y1, x2 = y2;
      y1 = t1, y2 = t;
    }
  }
  if (y2 == 1) {
    const auto v = static_cast<std::int64_t>(y1);
    put_small_pair(output, a, n, true, v < 0 ? -static_cast<std::uint64_t>(v) : v, v < 0);
  } else {
    put_small_pair(output, a, n, false, x2, !positive);
  }
}

/// x div y and its remainder for x > y > 0: most quotients are 1, 2 or 3, and a few subtractions
/// cost less than a 128-bit division, which is a library call.
DoubleWord divide_sizes(DoubleWord x, DoubleWord y, DoubleWord& remainder) {
  DoubleWord Q = 1;
  remainder = x - y;
  while (remainder >= y && Q < 4) remainder -= y, ++Q;
  if (remainder >= y) {
    const DoubleWord rest = remainder / y;
    Q += rest;
    remainder -= rest * y;
  }
  return Q;
}

/// The same for pairs of at most 38 digits, in 128-bit words until the remainders fit 64 bits;
/// the coefficients, whose products may wrap, in unsigned ones.
void double_word_pair(Output& output, const Answer& a, const Answer& n) {
  __extension__ using Signed = __int128;
  const auto sa = static_cast<Signed>(a.size), sn = static_cast<Signed>(n.size);
  const Signed x = a.negative ? -sa : sa, y = n.negative ? -sn : sn;
  if (y == 0 || y == 1) {
    put_small_pair(output, a, n, y == 1, y == 1 ? 0 : a.size, a.negative);
    return;
  }
  DoubleWord x2 = n.size, y2;
  first_step(x, y, y2);
  DoubleWord x1 = 0, y1 = 1;
  const bool positive = !n.negative;
  const auto goes_on = [positive](auto remainder) {
    return remainder > 1 || (remainder == 1 && !positive);
  };
  while (goes_on(y2) && (x2 >> 64) != 0) {
    DoubleWord t;
    const DoubleWord q = divide_sizes(x2, y2, t);
    const DoubleWord t1 = x1 - q * y1;
    x1 = y1, x2 = y2;
    y1 = t1, y2 = t;
  }
  if (goes_on(y2)) {
    auto u = static_cast<std::uint64_t>(x2), v = static_cast<std::uint64_t>(y2);
    while (goes_on(v)) {
      const std::uint64_t q = u / v, t = u % v;
      const DoubleWord t1 = x1 - q * y1;
      x1 = y1, u = v;
      y1 = t1, v = t;
    }
    x2 = u, y2 = v;
  }
  if (y2 == 1) {
    const auto c = static_cast<Signed>(y1);
    put_small_pair(output, a, n, true, c < 0 ? -static_cast<DoubleWord>(c) : y1, c < 0);
  } else {
    put_small_pair(output, a, n, false, x2, !positive);
  }
}

/// Up to this many digits, limbs are made from chunks of 19 digits, each read eight at a time,
/// by Horner's rule; past it by mpn_set_str, whose conversion is subquadratic. Measured with both
/// from 100 to 20,000 digits (GMP 6.2.1, x86-64): the chunks take 38 % less time at 100 digits,
/// 15 % less at 1,000 and 11 % less at 1,700; from 1,800 on mpn_set_str is quicker.
constexpr std::size_t chunked_digits_most = 1'700;

/// The value of an answer's digits as the limbs of `value`.
void set_value(mpz_ptr value, const Answer& answer) {
  const std::size_t count = answer.count;
  const auto limbs = static_cast<mp_size_t>(count * 10 / 3 / GMP_NUMB_BITS + 2);
  mp_limb_t* const out = mpz_limbs_write(value, limbs);
  mp_size_t size = 1;
  if (count <= chunked_digits_most) {
    std::size_t at = count % 19 == 0 ? 19 : count % 19;
    out[0] = value_of_digits(answer.digits, at);
    for (; at < count; at += 19) {
      mp_limb_t carry = mpn_mul_1(out, out, size, chunk_limit);
      const mp_limb_t chunk = value_of_digits(answer.digits + at, 19);
      out[0] += chunk;
      if (out[0] < chunk) carry += size == 1 ? 1 : mpn_add_1(out + 1, out + 1, size - 1, 1);
      if (carry != 0) out[size++] = carry;
    }
  } else {
    // mpn_set_str takes digit values: the text is made them in place, eight bytes at a time, and
    // back.
    auto* const digits = reinterpret_cast<unsigned char*>(const_cast<char*>(answer.digits));
    const auto shift = [&](bool back) {
      std::size_t i = 0;
      for (; i + 8 <= count; i += 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, digits + i, 8);
        bytes = back ? bytes + 0x30 * each_byte : bytes - 0x30 * each_byte;
        std::memcpy(digits + i, &bytes, 8);
      }
      for (; i < count; ++i)
        digits[i] = static_cast<unsigned char>(back ? digits[i] + '0' : digits[i] - '0');
    };
    shift(false);
    size = static_cast<mp_size_t>(mpn_set_str(out, digits, count, 10));
    shift(true);
  }
  mpz_limbs_finish(value, answer.negative ? -size : size);
}

/// |a| mod m (m below 10^18) from a's decimal digits, 19 at a time, reduced once for a group of
/// 15 chunks: each chunk times its power of 10^19 mod m is below 2^124, so the sum of the 15 and
/// of the remainder before them stays inside 128 bits, and one 128-bit division, a library call,
/// serves 285 digits.
std::uint64_t size_mod(const Answer& a, std::uint64_t m) {
  constexpr std::size_t group = 15;
  std::uint64_t powers[group + 1];  // 10^(19·i) mod m
  powers[0] = 1 % m;
  for (std::size_t i = 1; i <= group; ++i) {
    powers[i] =
        static_cast<std::uint64_t>(powers[i - 1] * static_cast<DoubleWord>(chunk_limit) % m);
  }
  std::size_t at = a.count % 19;
  auto r = static_cast<std::uint64_t>(value_of_digits(a.digits, at) % m);
  for (; a.count - at >= 19 * group; at += 19 * group) {
    DoubleWord sum = static_cast<DoubleWord>(r) * powers[group];
    for (std::size_t i = 0; i < group; ++i) {
      sum += static_cast<DoubleWord>(value_of_digits(a.digits + at + 19 * i, 19)) *
             powers[group - 1 - i];
    }
    r = static_cast<std::uint64_t>(sum % m);
  }
  for (; at < a.count; at += 19) {
    r = static_cast<std::uint64_t>(
        (r * static_cast<DoubleWord>(chunk_limit) + value_of_digits(a.digits + at, 19)) % m);
  }
  return r;
}

struct Numbers {
  mpz_t a, n, r, g, t;
  Numbers() { mpz_inits(a, n, r, g, t, nullptr); }
  ~Numbers() { mpz_clears(a, n, r, g, t, nullptr); }
  Numbers(const Numbers&) = delete;
  Numbers& operator=(const Numbers&) = delete;
};

/// The prompts and the message of a large pair up to its result.
void put_large_head(Output& output, const Answer& a, const Answer& n, bool inverse) {
  using namespace std::string_view_literals;
  output.put(prompt_a);
  output.put(prompt_n);
  output.put(inverse ? "gcd("sv : "无逆元，gcd("sv);
  output.put(a.view());
  output.put(", "sv);
  output.put(n.view());
  output.put(inverse ? ") = 1 \n a的逆元："sv : ") = "sv);
}

/// The message of a large pair whose result is a text it holds.
void put_large_pair(Output& output, const Answer& a, const Answer& n, bool inverse,
                    std::string_view result) {
  put_large_head(output, a, n, inverse);
  output.put(result);
  output.put("\n");
}

/// Writes `value` in decimal at `out`, which has room for mpz_sizeinbase(value, 10) + 1 bytes;
/// the end. mpn_get_str on a copy of the limbs, and '0' added to eight digits at a time, rather
/// than mpz_get_str, which looks up each digit's character: a 100-digit result costs half.
char* put_converted(char* out, mpz_srcptr value) {
  static mp_limb_t* limbs = nullptr;
  static std::size_t room = 0;
  const std::size_t size = mpz_size(value);
  if (size == 0) {
    *out = '0';
    return out + 1;
  }
  if (size > room) {
    room = 2 * size;
    limbs = static_cast<mp_limb_t*>(std::realloc(limbs, room * sizeof *limbs));
  }
  std::memcpy(limbs, mpz_limbs_read(value), size * sizeof *limbs);
  if (mpz_sgn(value) < 0) *out++ = '-';
  auto* const digits = reinterpret_cast<unsigned char*>(out);
  std::size_t count = mpn_get_str(digits, 10, limbs, static_cast<mp_size_t>(size));
  std::size_t zeros = 0;
  while (digits[zeros] == 0) ++zeros;  // it may write leading zeros
  if (zeros > 0) {
    count -= zeros;
    std::memmove(digits, digits + zeros, count);
  }
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, digits + i, sizeof eight);
    eight += 0x30 * each_byte;
    std::memcpy(digits + i, &eight, sizeof eight);
  }
  for (; i < count; ++i) digits[i] = static_cast<unsigned char>(digits[i] + '0');
  return out + count;
}

/// The same for a result made: written straight into the output where it fits.
void put_large_pair(Output& output, const Answer& a, const Answer& n, bool inverse,
                    mpz_srcptr result) {
  put_large_head(output, a, n, inverse);
  const std::size_t digits = mpz_sizeinbase(result, 10) + 2;
  if (Output::fits(digits + 1)) {
    char* out = put_converted(output.room(digits + 1), result);
    *out++ = '\n';
    output.commit(out);
  } else {
    char* text = static_cast<char*>(std::malloc(digits));
    output.put({text, static_cast<std::size_t>(put_converted(text, result) - text)});
    output.put("\n");
    std::free(text);
  }
}

void large_pair(Output& output, Numbers& k, const Answer& a, const Answer& n) {
  set_value(k.n, n);
  if (mpz_sgn(k.n) >= 0 && mpz_cmp_ui(k.n, 1) <= 0) {
    // n = 0: the gcd is a; n = 1: the raw inverse 0. No step is taken.
    const bool one = mpz_sgn(k.n) != 0;
    put_large_pair(output, a, n, one, one ? std::string_view("0") : a.view());
    return;
  }
  // The first step's remainder r, with the sign of n.
  if (n.count <= 18 && a.count > 38) {
    const std::uint64_t size = size_mod(a, mpz_get_ui(k.n));
    mpz_set_ui(k.r, size);
    if (size != 0 && a.negative != n.negative) mpz_ui_sub(k.r, mpz_get_ui(k.n), k.r);
    if (n.negative) mpz_neg(k.r, k.r);
  } else if (!n.negative) {
    // mpz_gcdext on a itself: its cofactor of a is the loop's coefficient of a, save for n = 2.
    set_value(k.a, a);
    mpz_gcdext(k.g, k.t, nullptr, k.a, k.n);
    const bool inverse = mpz_cmp_ui(k.g, 1) == 0;
    if (inverse && mpz_cmp_ui(k.n, 2) == 0) mpz_set_ui(k.t, 1);
    put_large_pair(output, a, n, inverse, inverse ? k.t : k.g);
    return;
  } else {
    set_value(k.a, a);
    mpz_fdiv_r(k.r, k.a, k.n);
  }
  if (mpz_sgn(k.r) == 0) {
    put_large_pair(output, a, n, false, n.view());
    return;
  }
  if (mpz_cmp_ui(k.r, 1) == 0) {
    put_large_pair(output, a, n, true, std::string_view("1"));
    return;
  }
  if (n.negative) {
    mpz_gcd(k.g, k.r, k.n);
    mpz_neg(k.g, k.g);
    put_large_pair(output, a, n, false, k.g);
    return;
  }
  mpz_gcdext(k.g, k.t, nullptr, k.r, k.n);
  const bool inverse = mpz_cmp_ui(k.g, 1) == 0;
  put_large_pair(output, a, n, inverse, inverse ? k.t : k.g);
}

}  // namespace

int main() {
  Input input;
  Output output;
  Numbers numbers;
  Answer a{}, n{};
  int answers = 0;
  while (input.read_pair(a, n, answers)) {
    if (a.count <= 18 && n.count <= 18) {
      small_pair(output, a, n);
    } else if (a.count <= 38 && n.count <= 38) {
      double_word_pair(output, a, n);
    } else {
      large_pair(output, numbers, a, n);
    }
  }
  output.put(prompt_a);
  if (answers == 1) output.put(prompt_n);
  return 1;
}
