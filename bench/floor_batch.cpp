// The floor, for comparison only: a program that does only the work no program giving modinv's
// answers can skip, with the same bytes out as modinv (the prompts, the messages) for the inputs
// bench/make_inputs writes (one integer a line, ASCII digits after an optional '-', no leading
// zeros). The whole input comes in one read and is parsed in place; pairs of at most 18 digits
// run the step loop in int64_t; larger ones are made limbs by mpn_set_str, and one mpz_gcdext
// asks for one cofactor, which is the raw coefficient of a; only that result is converted to
// decimal, a and n being copied from their text. For a long a with a one-word n, a mod n is taken
// from the decimal text, 19 digits at a time, so a is never converted. It ends at the first line
// that is not such a number, or at the end of the input. No Unicode, no rows, no other checks.
#include <gmp.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view prompt_a = "请输入a的值：";
constexpr std::string_view prompt_n = "请输入n的值：";

/// Standard output, written in blocks of 64 KiB or more.
class Output {
 public:
  ~Output() { flush(); }
  void put(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= 1 << 16) flush();
  }
  void flush() {
    for (std::size_t at = 0; at < buffer_.size();) {
      const ssize_t written = write(STDOUT_FILENO, buffer_.data() + at, buffer_.size() - at);
      if (written <= 0) std::exit(2);
      at += static_cast<std::size_t>(written);
    }
    buffer_.clear();
  }

 private:
  std::string buffer_;
};

/// All of standard input.
std::string whole_input() {
  std::string input;
  std::size_t size = 0;
  for (;;) {
    input.resize(size + (1 << 20) + size / 2);
    const ssize_t got = read(STDIN_FILENO, input.data() + size, input.size() - size);
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
  }
  input.resize(size);
  return input;
}

/// One answer: its sign and its digits, in the input.
struct Answer {
  bool negative;
  char* digits;
  std::size_t count;

  std::string_view text() const {
    return {digits - (negative ? 1 : 0), count + (negative ? 1 : 0)};
  }
};

/// The next line of `input` from `at` as an answer; false at the end or at a line that is none.
bool next_answer(std::string& input, std::size_t& at, Answer& answer) {
  const auto end = input.find('\n', at);
  if (end == std::string::npos) return false;
  char* p = input.data() + at;
  char* const line_end = input.data() + end;
  at = end + 1;
  answer.negative = *p == '-';
  if (answer.negative) ++p;
  answer.digits = p;
  answer.count = static_cast<std::size_t>(line_end - p);
  if (answer.count == 0) return false;
  for (; p < line_end; ++p) {
    if (static_cast<unsigned>(*p - '0') > 9) return false;
  }
  return true;
}

std::int64_t word_value(const Answer& answer) {
  std::int64_t value = 0;
  for (std::size_t i = 0; i < answer.count; ++i) value = value * 10 + (answer.digits[i] - '0');
  return answer.negative ? -value : value;
}

void put_integer(Output& out, std::int64_t value) {
  char digits[21];
  char* p = digits + sizeof digits;
  std::uint64_t size = value < 0 ? -static_cast<std::uint64_t>(value) : value;
  do {
    *--p = static_cast<char>('0' + size % 10);
    size /= 10;
  } while (size != 0);
  if (value < 0) *--p = '-';
  out.put({p, static_cast<std::size_t>(digits + sizeof digits - p)});
}

void put_integer(Output& out, mpz_srcptr value) {
  std::string text(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, value);
  out.put(text.c_str());
}

/// The two messages, the gcd or the inverse written by `put`.
template <class Put>
void put_message(Output& out, bool inverse, const Answer& a, const Answer& n, Put&& put) {
  out.put(inverse ? "gcd(" : "无逆元，gcd(");
  out.put(a.text());
  out.put(", ");
  out.put(n.text());
  out.put(inverse ? ") = 1 \n a的逆元：" : ") = ");
  put();
  out.put("\n");
}

void small_pair(Output& out, const Answer& a, const Answer& n) {
  std::int64_t x2 = word_value(a), y1 = 0, x1 = 1, y2 = word_value(n);
  while (y2 != 0 && y2 != 1) {
    std::int64_t q = x2 / y2;
    if (x2 % y2 != 0 && (x2 < 0) != (y2 < 0)) --q;
    const std::int64_t t1 = x1 - q * y1, t2 = x2 - q * y2;
    x1 = y1, x2 = y2;
    y1 = t1, y2 = t2;
  }
  put_message(out, y2 == 1, a, n, [&] { put_integer(out, y2 == 1 ? y1 : x2); });
}

/// The value of an answer's digits, made from them in place.
void set_value(mpz_ptr value, const Answer& answer) {
  auto* const digits = reinterpret_cast<unsigned char*>(answer.digits);
  for (std::size_t i = 0; i < answer.count; ++i)
    digits[i] = static_cast<unsigned char>(digits[i] - '0');
  const auto limbs = static_cast<mp_size_t>(answer.count * 10 / 3 / GMP_NUMB_BITS + 2);
  const mp_size_t size = mpn_set_str(mpz_limbs_write(value, limbs), digits, answer.count, 10);
  mpz_limbs_finish(value, answer.negative ? -size : size);
  for (std::size_t i = 0; i < answer.count; ++i)
    digits[i] = static_cast<unsigned char>(digits[i] + '0');
}

__extension__ using DoubleWord = unsigned __int128;

/// |a| mod m from a's decimal digits, 19 at a time.
std::uint64_t size_mod(const Answer& a, std::uint64_t m) {
  constexpr std::uint64_t chunk_limit = 10'000'000'000'000'000'000u;
  std::size_t at = a.count % 19;
  DoubleWord r = 0;
  for (std::size_t i = 0; i < at; ++i) r = r * 10 + static_cast<unsigned>(a.digits[i] - '0');
  r %= m;
  for (; at < a.count; at += 19) {
    std::uint64_t chunk = 0;
    for (std::size_t i = at; i < at + 19; ++i)
      chunk = chunk * 10 + static_cast<unsigned>(a.digits[i] - '0');
    r = (r * chunk_limit + chunk) % m;
  }
  return static_cast<std::uint64_t>(r);
}

struct Numbers {
  mpz_t a, n, r, g, t;
  Numbers() { mpz_inits(a, n, r, g, t, nullptr); }
  ~Numbers() { mpz_clears(a, n, r, g, t, nullptr); }
};

void large_pair(Output& out, Numbers& k, const Answer& a, const Answer& n) {
  set_value(k.n, n);
  if (mpz_sgn(k.n) >= 0 && mpz_cmp_ui(k.n, 1) <= 0) {
    // n = 0: the gcd is a; n = 1: the raw inverse 0. No step is taken.
    put_message(out, mpz_sgn(k.n) != 0, a, n, [&] { out.put(mpz_sgn(k.n) == 0 ? a.text() : "0"); });
    return;
  }
  // The first step's remainder r, with the sign of n.
  if (n.count <= 18 && a.count > 38) {
    const std::uint64_t size = size_mod(a, mpz_get_ui(k.n));
    mpz_set_ui(k.r, size);
    if (size != 0 && a.negative != n.negative) mpz_ui_sub(k.r, mpz_get_ui(k.n), k.r);
    if (n.negative) mpz_neg(k.r, k.r);
  } else {
    set_value(k.a, a);
    mpz_fdiv_r(k.r, k.a, k.n);
  }
  if (mpz_sgn(k.r) == 0) {
    put_message(out, false, a, n, [&] { out.put(n.text()); });
    return;
  }
  if (mpz_cmp_ui(k.r, 1) == 0) {
    put_message(out, true, a, n, [&] { out.put("1"); });
    return;
  }
  if (n.negative) {
    mpz_gcd(k.g, k.r, k.n);
    mpz_neg(k.g, k.g);
    put_message(out, false, a, n, [&] { put_integer(out, k.g); });
    return;
  }
  mpz_gcdext(k.g, k.t, nullptr, k.r, k.n);
  const bool inverse = mpz_cmp_ui(k.g, 1) == 0;
  put_message(out, inverse, a, n, [&] { put_integer(out, inverse ? k.t : k.g); });
}

}  // namespace

int main() {
  std::string input = whole_input();
  Output out;
  Numbers numbers;
  std::size_t at = 0;
  Answer a{}, n{};
  for (;;) {
    out.put(prompt_a);
    if (!next_answer(input, at, a)) break;
    out.put(prompt_n);
    if (!next_answer(input, at, n)) break;
    if (a.count <= 18 && n.count <= 18) {
      small_pair(out, a, n);
    } else {
      large_pair(out, numbers, a, n);
    }
  }
  return 1;
}
