// The computation alone, at sizes from machine words to a million digits: the step loop (the
// definition), the gcdext route on rows of Integers, a pair's result as the program makes it from
// the entered text (its values made from the digits included), and GMP's mpz_gcdext as the floor.
#include "inverse/finish_by_gcdext.hpp"
#include "result/extended_euclid.hpp"
#include "support/step_loop.hpp"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace modinv {
namespace {

std::pair<Integer, Integer> random_pair(long digits) {
  static gmp_randclass random(gmp_randinit_default);
  Integer power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(digits - 1));
  return {power + random.get_z_range(power * 9), power + random.get_z_range(power * 9)};
}

void StepLoop(benchmark::State& state) {
  const auto [a, n] = random_pair(state.range(0));
  for (auto _ : state) {
    Row X{0, 1, a}, Y{1, 0, n};
    run_steps(X, Y);
    benchmark::DoNotOptimize(Y);
  }
}

void GcdextRoute(benchmark::State& state) {
  const auto [a, n] = random_pair(state.range(0));
  for (auto _ : state) {
    Row X{0, 1, a}, Y{1, 0, n};
    finish_by_gcdext(X, Y);
    benchmark::DoNotOptimize(Y);
  }
}

void ExtendedEuclid(benchmark::State& state) {
  const auto [a, n] = random_pair(state.range(0));
  EnteredInteger entered_a = entered_integer(a.get_str(), false);
  EnteredInteger entered_n = entered_integer(n.get_str(), false);
  Message message;
  for (auto _ : state) {
    message.clear();
    append_result(entered_a, entered_n, message);
    benchmark::DoNotOptimize(message);
  }
}

void BareGcdext(benchmark::State& state) {
  const auto [a, n] = random_pair(state.range(0));
  Integer g, s;
  for (auto _ : state) {
    mpz_gcdext(g.get_mpz_t(), s.get_mpz_t(), nullptr, a.get_mpz_t(), n.get_mpz_t());
    benchmark::DoNotOptimize(s);
  }
}

/// Pairs of values in [-2^31, 2^31], the shape of a typical piped file.
std::vector<std::pair<std::int64_t, std::int64_t>> word_pairs() {
  std::mt19937_64 random(1);
  std::uniform_int_distribution<std::int64_t> value(-(1LL << 31), 1LL << 31);
  std::vector<std::pair<std::int64_t, std::int64_t>> pairs(1024);
  for (auto& [a, n] : pairs) a = value(random), n = value(random);
  return pairs;
}

void WordSteps(benchmark::State& state) {
  const auto pairs = word_pairs();
  Message message;
  for (auto _ : state) {
    for (const auto& [a, n] : pairs) {
      WordRow X{0, 1, a}, Y{1, 0, n};
      message.clear();
      Extended_Euclid(X, Y, a, n, message);
      benchmark::DoNotOptimize(message);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}

void IntegerStepsOnWordPairs(benchmark::State& state) {
  const auto pairs = word_pairs();
  Message message;
  for (auto _ : state) {
    for (const auto& [a, n] : pairs) {
      const Integer big_a = static_cast<long>(a), big_n = static_cast<long>(n);
      Row X{0, 1, big_a}, Y{1, 0, big_n};
      message.clear();
      Extended_Euclid(X, Y, big_a, big_n, message);
      benchmark::DoNotOptimize(message);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}

// Digits: around the size where the step loop hands over, then powers of ten.
void sizes(benchmark::internal::Benchmark* benchmark, long largest) {
  for (const long digits : {19L, 25L, 30L, 40L}) benchmark->Arg(digits);
  for (long digits = 100; digits <= largest; digits *= 10) benchmark->Arg(digits);
  benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(StepLoop)->Apply([](auto* b) { sizes(b, 100'000); });
BENCHMARK(GcdextRoute)->Apply([](auto* b) { sizes(b, 1'000'000); });
BENCHMARK(ExtendedEuclid)->Apply([](auto* b) { sizes(b, 1'000'000); });
BENCHMARK(BareGcdext)->Apply([](auto* b) { sizes(b, 1'000'000); });
BENCHMARK(WordSteps);
BENCHMARK(IntegerStepsOnWordPairs);

}  // namespace
}  // namespace modinv

BENCHMARK_MAIN();
