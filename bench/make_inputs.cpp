// Writes benchmark inputs to standard output, one answer per line:
//   make_inputs pairs COUNT           COUNT pairs of values in [-2^31, 2^31]
//   make_inputs huge DIGITS           one pair of random DIGITS-digit numbers
//   make_inputs sized COUNT DIGITS    COUNT pairs of random DIGITS-digit numbers
//   make_inputs huge-a DIGITS N       one random DIGITS-digit a with the modulus N
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs(
        "usage: make_inputs pairs COUNT | huge DIGITS | sized COUNT DIGITS | huge-a DIGITS N\n",
        stderr);
    return 2;
  }
  const long count = std::atol(argv[2]);
  std::mt19937_64 random(20261215);
  if (std::strcmp(argv[1], "pairs") == 0) {
    std::uniform_int_distribution<long long> value(-(1LL << 31), 1LL << 31);
    for (long i = 0; i < 2 * count; ++i) std::printf("%lld\n", value(random));
    return 0;
  }
  std::uniform_int_distribution<int> digit(0, 9);
  const auto number = [&](long digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (char& c : text) c = static_cast<char>('0' + digit(random));
    text[0] = static_cast<char>('1' + digit(random) % 9);
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
  };
  if (std::strcmp(argv[1], "sized") == 0 && argc == 4) {
    for (long i = 0; i < 2 * count; ++i) number(std::atol(argv[3]));
    return 0;
  }
  if (std::strcmp(argv[1], "huge-a") == 0 && argc == 4) {
    number(count);
    std::printf("%s\n", argv[3]);
    return 0;
  }
  number(count);
  number(count);
  return 0;
}
