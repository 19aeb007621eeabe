#!/usr/bin/env bash
# Times what it costs to start modinv and end it at once (`modinv < /dev/null`, in C.UTF-8), side
# by side in one run with the programs it is held against:
#   - minimal_console: a C++ program compiled, hardened and linked as modinv is (GMP, GNU
#     readline, the C++ library) that reads its input and ends: the floor for modinv;
#   - bare_gmp: a small C++ program linking GMP alone;
#   - any programs named as arguments, such as modinv built from an earlier commit.
# For each it prints the task-clock of one start, modinv's ratio to it, and the least
# address-space limit (ulimit -v) under which it answers 3 and 7 as it does without one.
# The task-clock is perf stat's where perf can count it, else the CPU time the kernel charged the
# children over all their runs, which also holds the shell's fork before each start: the same for
# every program, so that the ratios then come out nearer 1. Each round starts every program RUNS
# times (default 200), in turn; of ROUNDS rounds (default 5) the least counts.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-200}
rounds=${ROUNDS:-5}

source bench/build_bench.sh
programs=("$bin/modinv" "$bin/bench/minimal_console" "$bin/bench/bare_gmp" "$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

# milliseconds PROGRAM: the mean task-clock of one start of PROGRAM, with empty input, in ms.
if perf stat -e task-clock true >/dev/null 2>&1; then
  counter="perf stat's task-clock"
  milliseconds() {
    perf stat -x, -o "$work/counted" -r "$runs" -e task-clock "$1" </dev/null >/dev/null 2>&1 ||
      true
    awk -F, '/task-clock/ { print $1 }' "$work/counted"
  }
else
  counter="CPU time of the children"
  milliseconds() {
    # `times` says what the children took, user and system: "0m0.123s 0m0.045s".
    (
      for ((run = 0; run < runs; run++)); do "$1" </dev/null >/dev/null 2>&1 || true; done
      times
    ) | awk -v runs="$runs" 'NR == 2 {
      split($1, user, /[ms]/); split($2, kernel, /[ms]/)
      print (user[1] * 60 + user[2] + kernel[1] * 60 + kernel[2]) * 1000 / runs }'
  }
fi

# outcome PROGRAM: its exit status and output for the pair 3, 7.
outcome() {
  local output status=0
  output=$(printf '3\n7\n' | "$1" 2>/dev/null) || status=$?
  printf '%s:%s' "$status" "$output"
}

# least_address_space PROGRAM: the least ulimit -v, in KiB to 64 KiB, under which PROGRAM ends
# as it does without one.
least_address_space() {
  local expected low=0 high=1048576 middle
  expected=$(outcome "$1")
  [[ $( (ulimit -v "$high" && outcome "$1")) == "$expected" ]] || { echo "more"; return; }
  while ((high - low > 64)); do
    middle=$(((low + high) / 2))
    if [[ $( (ulimit -v "$middle" && outcome "$1")) == "$expected" ]]; then
      high=$middle
    else
      low=$middle
    fi
  done
  echo "$high"
}

declare -A best
for ((round = 0; round < rounds; round++)); do
  for program in "${programs[@]}"; do
    ms=$(milliseconds "$program")
    if [[ -z ${best[$program]:-} ]] || awk "BEGIN { exit !($ms < ${best[$program]}) }"; then
      best[$program]=$ms
    fi
  done
done

echo "Start-up with empty input: $counter per start, least of $rounds rounds of $runs starts"
printf '%-40s %9s %11s %16s\n' program ms "modinv / it" "ulimit -v (KiB)"
for program in "${programs[@]}"; do
  awk -v name="$program" -v ms="${best[$program]}" -v modinv="${best[${programs[0]}]}" \
    -v kib="$(least_address_space "$program")" \
    'BEGIN { printf "%-40s %9.3f %11.2f %16s\n", name, ms, modinv / ms, kib }'
done
