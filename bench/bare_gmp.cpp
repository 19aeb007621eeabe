// The floor for one huge pair, for comparison only: read two lines, parse them, one mpz_gcdext,
// print a message with a, n, the gcd and the cofactor. Nothing else.
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool read_line(std::string& line) {
  line.clear();
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
  return c != EOF || !line.empty();
}

void print(const mpz_t value) {
  char* text = mpz_get_str(nullptr, 10, value);
  std::fputs(text, stdout);
  std::free(text);
}

}  // namespace

int main() {
  std::string line;
  mpz_t a, n, g, s;
  mpz_inits(a, n, g, s, nullptr);
  if (!read_line(line) || mpz_set_str(a, line.c_str(), 10) != 0) return 1;
  if (!read_line(line) || mpz_set_str(n, line.c_str(), 10) != 0) return 1;
  mpz_gcdext(g, s, nullptr, a, n);
  std::fputs("gcd(", stdout);
  print(a);
  std::fputs(", ", stdout);
  print(n);
  std::fputs(") = ", stdout);
  print(g);
  std::fputs(" \n a的逆元：", stdout);
  print(s);
  std::fputs("\n", stdout);
  mpz_clears(a, n, g, s, nullptr);
  return 0;
}
