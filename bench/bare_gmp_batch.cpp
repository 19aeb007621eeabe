// The bare GMP program for many pairs, for comparison only: for each pair of lines, parse both
// with mpz_set_str, one mpz_gcdext, and print with gmp_printf the inverse message where the gcd
// is 1 and the no-inverse message with the gcd elsewhere. No rows, no Unicode, no checks. With
// `--text`, a and n are printed from their lines rather than converted back to decimal, as
// modinv's messages repeat them; each then keeps a line buffer of its own.
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/// A line read into a buffer that grows as needed, which the caller frees.
struct Line {
  char* text = nullptr;
  std::size_t capacity = 0;

  /// The next line without its line break; false at the end.
  bool read() {
    const ssize_t length = getline(&text, &capacity, stdin);
    if (length <= 0) return false;
    if (text[length - 1] == '\n') text[length - 1] = '\0';
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const bool copy_text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  Line lines[2];
  Line& a_line = lines[0];
  Line& n_line = copy_text ? lines[1] : lines[0];
  mpz_t a, n, g, s;
  mpz_inits(a, n, g, s, nullptr);
  while (a_line.read() && mpz_set_str(a, a_line.text, 10) == 0 && n_line.read() &&
         mpz_set_str(n, n_line.text, 10) == 0) {
    mpz_gcdext(g, s, nullptr, a, n);
    const bool inverse = mpz_cmp_ui(g, 1) == 0;
    if (copy_text) {
      std::fputs(inverse ? "gcd(" : "无逆元，gcd(", stdout);
      std::fputs(a_line.text, stdout);
      std::fputs(", ", stdout);
      std::fputs(n_line.text, stdout);
      gmp_printf(inverse ? ") = 1 \n a的逆元：%Zd\n" : ") = %Zd\n", inverse ? s : g);
    } else if (inverse) {
      gmp_printf("gcd(%Zd, %Zd) = 1 \n a的逆元：%Zd\n", a, n, s);
    } else {
      gmp_printf("无逆元，gcd(%Zd, %Zd) = %Zd\n", a, n, g);
    }
  }
  mpz_clears(a, n, g, s, nullptr);
  std::free(lines[0].text);
  std::free(lines[1].text);
  return 0;
}
