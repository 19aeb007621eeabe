// The straightforward program, for comparison only: std::getline, mpz_class, one floor quotient
// per step, the prompt flushed before every read. modinv's figures are measured against it.
#include <gmpxx.h>

#include <array>
#include <iostream>
#include <string>

namespace {

using Row = std::array<mpz_class, 3>;

bool read_integer(const char* prompt, mpz_class& value) {
  std::cout << prompt << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) return false;
  const auto first = line.find_first_not_of(" \t\r\n\v\f");
  const auto last = line.find_last_not_of(" \t\r\n\v\f");
  if (first == std::string::npos) return false;
  std::string digits = line.substr(first, last - first + 1);
  if (digits[0] == '+') digits.erase(0, 1);
  return value.set_str(digits, 10) == 0;
}

void Extended_Euclid(Row& X, Row& Y, const mpz_class& a, const mpz_class& n) {
  for (;;) {
    if (Y[2] == 0) {
      std::cout << "无逆元，gcd(" << a << ", " << n << ") = " << X[2] << "\n";
      return;
    }
    if (Y[2] == 1) {
      std::cout << "gcd(" << a << ", " << n << ") = " << Y[2] << " \n a的逆元：" << Y[1] << "\n";
      return;
    }
    mpz_class Q;
    mpz_fdiv_q(Q.get_mpz_t(), X[2].get_mpz_t(), Y[2].get_mpz_t());
    Row T = {X[0] - Q * Y[0], X[1] - Q * Y[1], X[2] - Q * Y[2]};
    X = Y;
    Y = T;
  }
}

}  // namespace

int main() {
  for (;;) {
    mpz_class a, n;
    if (!read_integer("请输入a的值：", a) || !read_integer("请输入n的值：", n)) return 1;
    Row X = {0, 1, a};
    Row Y = {1, 0, n};
    Extended_Euclid(X, Y, a, n);
  }
}
