#!/usr/bin/env bash
# Times the whole modinv program side by side with the two programs it is measured against, on
# the same inputs in one run, and prints the figures and the ratios:
#   - a million pairs of values in [-2^31, 2^31] piped through, against the plain program;
#   - one pair of million-digit numbers, against a bare GMP parse + mpz_gcdext + print.
# Each program runs ROUNDS times (default 3), alternating; the best time and memory count.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${ROUNDS:-3}
pairs=${PAIRS:-1000000}
digits=${DIGITS:-1000000}

cmake -S . -B build-bench -DMODINV_BENCHMARKS=ON -DMODINV_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
bin=build-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/bench/make_inputs" pairs "$pairs" >"$work/pairs.txt"
"$bin/bench/make_inputs" huge "$digits" >"$work/huge.txt"

# best INPUT PROGRAM: the least time and the least peak memory over the rounds.
declare -A best_time best_memory
measure() {
  local key=$1 input=$2
  shift 2
  read -r seconds kib < <("$bin/bench/measure" "$input" "$@")
  if [[ -z ${best_time[$key]:-} ]] || awk "BEGIN{exit !($seconds < ${best_time[$key]})}"; then
    best_time[$key]=$seconds
  fi
  if [[ -z ${best_memory[$key]:-} ]] || ((kib < best_memory[$key])); then best_memory[$key]=$kib; fi
}

for ((round = 0; round < rounds; round++)); do
  measure modinv_pairs "$work/pairs.txt" "$bin/modinv"
  measure plain_pairs "$work/pairs.txt" "$bin/bench/plain_reference"
  measure modinv_huge "$work/huge.txt" "$bin/modinv"
  measure bare_huge "$work/huge.txt" "$bin/bench/bare_gmp"
done

awk -v pairs="$pairs" -v digits="$digits" -v rounds="$rounds" \
  -v mp="${best_time[modinv_pairs]}" -v pp="${best_time[plain_pairs]}" \
  -v mh="${best_time[modinv_huge]}" -v bh="${best_time[bare_huge]}" \
  -v mm="${best_memory[modinv_huge]}" -v bm="${best_memory[bare_huge]}" 'BEGIN {
  printf "best of %d rounds\n", rounds
  printf "%d small pairs through a pipe:\n", pairs
  printf "  modinv           %7.3f s  %10.0f pairs/s\n", mp, pairs / mp
  printf "  plain program    %7.3f s  %10.0f pairs/s\n", pp, pairs / pp
  printf "  modinv is %.1f times as fast\n", pp / mp
  printf "one pair of %d-digit numbers:\n", digits
  printf "  modinv           %7.3f s  %8d KiB\n", mh, mm
  printf "  bare GMP         %7.3f s  %8d KiB\n", bh, bm
  printf "  time ratio %.2f, memory ratio %.2f\n", mh / bh, mm / bm
}'
