// Writes benchmark inputs to standard output:
//   make_inputs pairs COUNT   COUNT pairs of values in [-2^31, 2^31], one per line
//   make_inputs huge DIGITS   one pair of random DIGITS-digit numbers
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_inputs pairs COUNT | huge DIGITS\n", stderr);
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
  for (int number = 0; number < 2; ++number) {
    std::string text(static_cast<std::size_t>(count), '0');
    for (char& c : text) c = static_cast<char>('0' + digit(random));
    text[0] = static_cast<char>('1' + digit(random) % 9);
    std::printf("%s\n", text.c_str());
  }
  return 0;
}
