#!/usr/bin/env bash
# Fuzzes one target for a bounded time, starting from its seeds, and prints what it did.
# Usage: run_fuzzer.sh FUZZER SECONDS ARTIFACT_PREFIX [SEED_FILE_OR_FOLDER...]
set -euo pipefail
fuzzer=$1 seconds=$2 artifacts=$3
shift 3
# The fuzzer adds what it finds to a scratch copy; the seeds in the tree stay as they are.
corpus=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$corpus" "$log"' EXIT
for seed in "$@"; do
  if [[ -d $seed ]]; then
    cp "$seed"/* "$corpus"/
  else
    # A case's input is named after its case folder.
    cp "$seed" "$corpus/$(basename "$(dirname "$seed")")"
  fi
done
status=0
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$artifacts" "$corpus" >"$log" 2>&1 || status=$?
grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY)|property failed' "$log" || true
echo "$(basename "$fuzzer"): corpus of $(ls "$corpus" | wc -l) inputs, exit status $status"
exit "$status"
