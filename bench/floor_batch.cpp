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
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view prompt_a = "请输入a的值：";
constexpr std::string_view prompt_n = "请输入n的值：";

/// Standard output, written in blocks of 64 KiB, and longer texts straight through.
class Output {
 public:
  ~Output() { flush(); }
  void put(std::string_view text) {
    if (text.size() > sizeof buffer_ - used_) {
      flush();
      if (text.size() > sizeof buffer_) return write_all(text);
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void flush() {
    write_all({buffer_, used_});
    used_ = 0;
  }

 private:
  static void write_all(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t written = write(STDOUT_FILENO, text.data() + at, text.size() - at);
      if (written <= 0) std::exit(2);
      at += static_cast<std::size_t>(written);
    }
  }

  char buffer_[1 << 16];
  std::size_t used_ = 0;
};

/// All of standard input, in one read where it is a file; with a line break added at its end
/// where it lacks one, so that every line ends in one.
std::string_view whole_input() {
  struct stat status {};
  std::size_t room = fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode)
                         ? static_cast<std::size_t>(status.st_size) + 2
                         : std::size_t{1} << 20;
  // Not zeroed: each page is touched first by the read that fills it.
  char* input = static_cast<char*>(std::malloc(room));
  std::size_t size = 0;
  for (;;) {
    if (size + 1 == room) {
      room *= 2;
      input = static_cast<char*>(std::realloc(input, room));
    }
    const ssize_t got = read(STDIN_FILENO, input + size, room - 1 - size);
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
  }
  if (size > 0 && input[size - 1] != '\n') input[size++] = '\n';
  return {input, size};
}

/// One answer: its sign and its digits, in the input.
struct Answer {
  bool negative;
  char* digits;
  std::size_t count;
  std::int64_t word;  // the value, where count ≤ 18

  std::string_view text() const {
    return {digits - (negative ? 1 : 0), count + (negative ? 1 : 0)};
  }
};

/// The next line of `input` from `at` as an answer; false at the end or at a line that is none.
bool next_answer(std::string_view input, std::size_t& at, Answer& answer) {
  if (at == input.size()) return false;
  // One pass over the digits, which also makes the value of a short one; every line ends in a
  // line break.
  char* p = const_cast<char*>(input.data()) + at;
  answer.negative = *p == '-';
  if (answer.negative) ++p;
  answer.digits = p;
  std::uint64_t size = 0;
  for (unsigned digit; (digit = static_cast<unsigned>(*p - '0')) <= 9; ++p)
    size = size * 10 + digit;
  answer.count = static_cast<std::size_t>(p - answer.digits);
  answer.word =
      answer.negative ? -static_cast<std::int64_t>(size) : static_cast<std::int64_t>(size);
  at = static_cast<std::size_t>(p - input.data()) + 1;
  return answer.count != 0 && *p == '\n';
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
  using namespace std::string_view_literals;
  out.put(inverse ? "gcd("sv : "无逆元，gcd("sv);
  out.put(a.text());
  out.put(", "sv);
  out.put(n.text());
  out.put(inverse ? ") = 1 \n a的逆元："sv : ") = "sv);
  put();
  out.put("\n"sv);
}

void small_pair(Output& out, const Answer& a, const Answer& n) {
  std::int64_t x2 = a.word, y1 = 0, x1 = 1, y2 = n.word;
  while (y2 != 0 && y2 != 1) {
    std::int64_t q = x2 / y2;
    if (x2 % y2 != 0 && (x2 < 0) != (y2 < 0)) --q;
    const std::int64_t t1 = x1 - q * y1, t2 = x2 - q * y2;
    x1 = y1, x2 = y2;
    y1 = t1, y2 = t2;
  }
  put_message(out, y2 == 1, a, n, [&] { put_integer(out, y2 == 1 ? y1 : x2); });
}

/// The value of `count` ASCII digits, at most 19.
std::uint64_t value_of_digits(const char* digits, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i)
    value = value * 10 + static_cast<unsigned>(digits[i] - '0');
  return value;
}

/// The value of an answer's digits: up to 1,000 digits by Horner's rule over chunks of 19, which
/// beats GMP's conversion there, else by mpn_set_str on the digit values, made in place.
void set_value(mpz_ptr value, const Answer& answer) {
  const std::size_t count = answer.count;
  const auto limbs = static_cast<mp_size_t>(count * 10 / 3 / GMP_NUMB_BITS + 2);
  mp_limb_t* const out = mpz_limbs_write(value, limbs);
  mp_size_t size = 1;
  if (count <= 1000) {
    std::size_t at = count % 19 == 0 ? 19 : count % 19;
    out[0] = value_of_digits(answer.digits, at);
    for (; at < count; at += 19) {
      mp_limb_t carry = mpn_mul_1(out, out, size, 10'000'000'000'000'000'000u);
      carry += mpn_add_1(out, out, size, value_of_digits(answer.digits + at, 19));
      if (carry != 0) out[size++] = carry;
    }
    while (size > 0 && out[size - 1] == 0) --size;
  } else {
    auto* const digits = reinterpret_cast<unsigned char*>(answer.digits);
    for (std::size_t i = 0; i < count; ++i) digits[i] = static_cast<unsigned char>(digits[i] - '0');
    size = mpn_set_str(out, digits, count, 10);
    for (std::size_t i = 0; i < count; ++i) digits[i] = static_cast<unsigned char>(digits[i] + '0');
  }
  mpz_limbs_finish(value, answer.negative ? -size : size);
}

__extension__ using DoubleWord = unsigned __int128;

/// |a| mod m from a's decimal digits, 19 at a time.
std::uint64_t size_mod(const Answer& a, std::uint64_t m) {
  constexpr std::uint64_t chunk_limit = 10'000'000'000'000'000'000u;
  std::size_t at = a.count % 19;
  DoubleWord r = value_of_digits(a.digits, at) % m;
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
  const std::string_view input = whole_input();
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
