#!/usr/bin/env bash
# Times the whole modinv program side by side with the programs it is measured against, on the
# same inputs in one run, and prints CPU time, peak memory and their ratios:
#   - pairs of 20, 38, 100, 300 and 1,000 digits, one pair of 10^6 and one of 10^7 digits, and a
#     2·10^7-digit a with n = 97, against a bare GMP batch program (mpz_set_str, one
#     mpz_gcdext, gmp_printf per pair);
#   - a million small pairs against a minimal C program (strtoll, the step loop in int64_t, a
#     hand-written formatter), from a file and through `cat | … | cat`; against the plain
#     program; and in a GB18030 locale against UTF-8.
# Every row also holds modinv against two references, run the same way: the bare GMP batch that
# copies a and n from their lines rather than converting them back (`bare_gmp_batch --text`),
# and the floor (floor_batch.cpp), which does only the work no program with modinv's output can
# skip.
# Each program runs ROUNDS times (default 3), alternating; the least CPU time, memory and page
# faults count (of the whole pipeline, the two cats included, for the piped row).
# SCALE (default 1) divides the counts and sizes, for a quick look; ROWS (an extended regular
# expression, default all) picks the rows by name; MODINV (default the one built here) names the
# modinv to time, such as one built from an earlier commit.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${ROUNDS:-3}
scale=${SCALE:-1}

source bench/build_bench.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_input() { "$bin/bench/make_inputs" "$@"; }
modinv=${MODINV:-$bin/modinv}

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
  "10^6 small pairs, against a minimal C program|pairs $((1000000 / scale))|minimal"
  "10^6 small pairs through two cats, the same C|pairs $((1000000 / scale))|minimal-piped"
  "10^6 small pairs, against the plain program|pairs $((1000000 / scale))|plain"
  "10^6 small pairs in GB18030, against UTF-8|pairs $((1000000 / scale))|gb18030"
)

locales=$work/locales
mkdir -p "$locales"
localedef -i zh_CN -f GB18030 "$locales/zh_CN.GB18030" >/dev/null 2>&1 || true
utf8=(env LC_ALL=C.UTF-8)
gb18030=(env LOCPATH="$locales" LC_ALL=zh_CN.GB18030)

# best KEY INPUT COMMAND...: keeps the least CPU seconds, KiB and page faults of KEY over the
# rounds.
declare -A cpu memory faults
best() {
  local key=$1 input=$2
  shift 2
  read -r _ seconds kib minor < <("$bin/bench/measure" "$input" "$@")
  if [[ -z ${cpu[$key]:-} ]] || awk "BEGIN{exit !($seconds < ${cpu[$key]})}"; then
    cpu[$key]=$seconds
  fi
  if [[ -z ${memory[$key]:-} ]] || ((kib < memory[$key])); then memory[$key]=$kib; fi
  if [[ -z ${faults[$key]:-} ]] || ((minor < faults[$key])); then faults[$key]=$minor; fi
}
# Put before a command, it runs between two cats, as in `cat | modinv | cat`.
piped=(sh -c 'cat | "$@" | cat' sh)

echo "CPU seconds, peak KiB and page faults, best of $rounds rounds; modinv's CPU time over that of"
echo "the other program, of the bare batch copying the text and of the floor, and the floor's KiB"
printf '%-48s %8s %7s %7s %8s %7s %7s %6s %6s %6s %6s %7s\n' "work" "modinv" "KiB" "faults" \
  "other" "KiB" "faults" "time" "memory" "text" "floor" "KiB"
for i in "${!rows[@]}"; do
  IFS='|' read -r name recipe against <<<"${rows[$i]}"
  [[ $name =~ ${ROWS:-.} ]] || continue
  # shellcheck disable=SC2086
  make_input $recipe >"$work/input"
  # Timings count only for the same bytes out.
  "${utf8[@]}" "$modinv" <"$work/input" >"$work/modinv.out" 2>/dev/null || true
  "$bin/bench/floor_batch" <"$work/input" >"$work/floor.out" || true
  if ! cmp -s "$work/modinv.out" "$work/floor.out"; then
    echo "$name: modinv and the floor write different bytes" >&2
    exit 1
  fi
  case $against in
    minimal-piped) way=("${piped[@]}") ;;
    *) way=() ;;
  esac
  for ((round = 0; round < rounds; round++)); do
    best text "$work/input" "${way[@]}" "$bin/bench/bare_gmp_batch" --text
    best floor "$work/input" "${way[@]}" "$bin/bench/floor_batch"
    case $against in
      bare) best modinv "$work/input" "${utf8[@]}" "$modinv"
            best other "$work/input" "$bin/bench/bare_gmp_batch" ;;
      minimal) best modinv "$work/input" "${utf8[@]}" "$modinv"
               best other "$work/input" "$bin/bench/minimal_pairs" ;;
      minimal-piped) best modinv "$work/input" "${piped[@]}" "${utf8[@]}" "$modinv"
                     best other "$work/input" "${piped[@]}" "$bin/bench/minimal_pairs" ;;
      plain) best modinv "$work/input" "${utf8[@]}" "$modinv"
             best other "$work/input" "$bin/bench/plain_reference" ;;
      gb18030) best modinv "$work/input" "${gb18030[@]}" "$modinv"
               best other "$work/input" "${utf8[@]}" "$modinv" ;;
    esac
  done
  awk -v name="$name" -v m="${cpu[modinv]}" -v o="${cpu[other]}" -v mk="${memory[modinv]}" \
    -v ok="${memory[other]}" -v mf="${faults[modinv]}" -v of="${faults[other]}" \
    -v t="${cpu[text]}" -v f="${cpu[floor]}" -v fk="${memory[floor]}" 'BEGIN {
    printf "%-48s %8.3f %7d %7d %8.3f %7d %7d %6.2f %6.2f %6.2f %6.2f %7d\n", name, m, mk, mf, o,
      ok, of, m / o, mk / ok, m / t, m / f, fk }'
  unset cpu memory faults
  declare -A cpu memory faults
done
