// The floor for starting: a C++ program compiled, hardened and linked as modinv is (GMP, GNU
// readline, the C++ library), that reads lines until its input ends and does nothing else with
// them but parse them.
#include <gmp.h>
#include <readline/readline.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool read_line(std::string& line) {
  line.clear();
  if (isatty(STDIN_FILENO)) {
    char* typed = readline("");
    if (typed == nullptr) return false;
    line = typed;
    std::free(typed);
    return true;
  }
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
  return c != EOF || !line.empty();
}

}  // namespace

int main() {
  std::string line;
  mpz_t value;
  mpz_init(value);
  while (read_line(line)) mpz_set_str(value, line.c_str(), 10);
  mpz_clear(value);
  return 1;
}
