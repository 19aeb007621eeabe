// The floor for many pairs, for comparison only: for each pair of lines, parse both with
// mpz_set_str, one mpz_gcdext, print a message with gmp_printf. No rows, no Unicode, no checks.
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/// The next line without its line break, in a buffer that grows as needed; false at the end.
bool read_line(char*& line, std::size_t& capacity) {
  const ssize_t length = getline(&line, &capacity, stdin);
  if (length <= 0) return false;
  if (line[length - 1] == '\n') line[length - 1] = '\0';
  return true;
}

}  // namespace

int main() {
  char* line = nullptr;
  std::size_t capacity = 0;
  mpz_t a, n, g, s;
  mpz_inits(a, n, g, s, nullptr);
  while (read_line(line, capacity) && mpz_set_str(a, line, 10) == 0 && read_line(line, capacity) &&
         mpz_set_str(n, line, 10) == 0) {
    mpz_gcdext(g, s, nullptr, a, n);
    gmp_printf("gcd(%Zd, %Zd) = %Zd \n a的逆元：%Zd\n", a, n, g, s);
  }
  mpz_clears(a, n, g, s, nullptr);
  std::free(line);
  return 0;
}
