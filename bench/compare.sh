#!/usr/bin/env bash
# Times the whole modinv program side by side with the programs it is measured against, on the
# same inputs in one run, and prints CPU time, peak memory and their ratios:
#   - pairs of 20, 38, 100, 300 and 1,000 digits, one pair of 10^6 and one of 10^7 digits, and a
#     2·10^7-digit a with n = 97, against a bare GMP batch program (mpz_set_str, one
#     mpz_gcdext, gmp_printf per pair);
#   - a million small pairs against the plain program, and in a GB18030 locale against UTF-8.
# Each program runs ROUNDS times (default 3), alternating; the least CPU time and memory count.
# SCALE (default 1) divides the counts and sizes, for a quick look; ROWS (an extended regular
# expression, default all) picks the rows by name.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${ROUNDS:-3}
scale=${SCALE:-1}

source bench/build_bench.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_input() { "$bin/bench/make_inputs" "$@"; }

# The rows: name, input, what modinv is held against.
rows=(
  "200,000 pairs of 20-digit numbers|sized $((200000 / scale)) 20|bare"
  "100,000 pairs of 38-digit numbers|sized $((100000 / scale)) 38|bare"
  "100,000 pairs of 100-digit numbers|sized $((100000 / scale)) 100|bare"
  "30,000 pairs of 300-digit numbers|sized $((30000 / scale)) 300|bare"
  "5,000 pairs of 1,000-digit numbers|sized $((5000 / scale)) 1000|bare"
  "one pair of 10^6-digit numbers|huge $((1000000 / scale))|bare"
  "one pair of 10^7-digit numbers|huge $((10000000 / scale))|bare"
  "a 2·10^7-digit a with n = 97|huge-a $((20000000 / scale)) 97|bare"
  "10^6 small pairs, against the plain program|pairs $((1000000 / scale))|plain"
  "10^6 small pairs in GB18030, against UTF-8|pairs $((1000000 / scale))|gb18030"
)

locales=$work/locales
mkdir -p "$locales"
localedef -i zh_CN -f GB18030 "$locales/zh_CN.GB18030" >/dev/null 2>&1 || true
utf8=(env LC_ALL=C.UTF-8)
gb18030=(env LOCPATH="$locales" LC_ALL=zh_CN.GB18030)

# best KEY INPUT COMMAND...: keeps the least CPU seconds and KiB of KEY over the rounds.
declare -A cpu memory
best() {
  local key=$1 input=$2
  shift 2
  read -r _ seconds kib < <("$bin/bench/measure" "$input" "$@")
  if [[ -z ${cpu[$key]:-} ]] || awk "BEGIN{exit !($seconds < ${cpu[$key]})}"; then
    cpu[$key]=$seconds
  fi
  if [[ -z ${memory[$key]:-} ]] || ((kib < memory[$key])); then memory[$key]=$kib; fi
}

echo "CPU seconds and peak KiB, best of $rounds rounds"
printf '%-48s %9s %9s %9s %9s %7s %7s\n' "work" "modinv" "KiB" "other" "KiB" "time" "memory"
for i in "${!rows[@]}"; do
  IFS='|' read -r name recipe against <<<"${rows[$i]}"
  [[ $name =~ ${ROWS:-.} ]] || continue
  # shellcheck disable=SC2086
  make_input $recipe >"$work/input"
  for ((round = 0; round < rounds; round++)); do
    case $against in
      bare) best modinv "$work/input" "${utf8[@]}" "$bin/modinv"
            best other "$work/input" "$bin/bench/bare_gmp_batch" ;;
      plain) best modinv "$work/input" "${utf8[@]}" "$bin/modinv"
             best other "$work/input" "$bin/bench/plain_reference" ;;
      gb18030) best modinv "$work/input" "${gb18030[@]}" "$bin/modinv"
               best other "$work/input" "${utf8[@]}" "$bin/modinv" ;;
    esac
  done
  awk -v name="$name" -v m="${cpu[modinv]}" -v o="${cpu[other]}" -v mk="${memory[modinv]}" \
    -v ok="${memory[other]}" 'BEGIN {
    printf "%-48s %9.3f %9d %9.3f %9d %7.2f %7.2f\n", name, m, mk, o, ok, m / o, mk / ok }'
  unset cpu memory
  declare -A cpu memory
done
