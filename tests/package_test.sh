#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (no error or warning; pedantic and
# informational tags are shown, since they depend on the compiler), checks that the packaged binary
# is hardened, and runs it from a scratch unpacking.
set -euo pipefail
build_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$scratch" >/dev/null
package=$(ls "$scratch"/modinv_*.deb)

# lintian complains about running as root, which is how the tests run here.
if ! tags=$(lintian --pedantic --display-info --fail-on error,warning "$package" 2>&1); then
  echo "lintian: $tags"
  exit 1
fi
tags=$(grep -v 'running with root privileges' <<<"$tags" || true)
[[ -z $tags ]] || echo "lintian notes: $tags"

dpkg-deb -x "$package" "$scratch/root"
binary=$scratch/root/usr/bin/modinv
readelf -h "$binary" | grep -q 'DYN (Position-Independent Executable' || { echo "not PIE"; exit 1; }
readelf -d "$binary" | grep -q 'BIND_NOW' || { echo "no immediate binding"; exit 1; }
readelf -l -W "$binary" | grep -q 'GNU_RELRO' || { echo "no RELRO"; exit 1; }
# ICU's Unicode classes are built into the program as tables: neither the binary nor the package
# needs ICU.
if readelf -d "$binary" | grep -q 'NEEDED.*libicu'; then echo "links ICU"; exit 1; fi
depends=$(dpkg-deb -f "$package" Depends)
[[ $depends != *libicu* ]] || { echo "depends on ICU: $depends"; exit 1; }
symbols=$(readelf --dyn-syms -W "$binary")
grep -q '__stack_chk_fail' <<<"$symbols" || { echo "no stack protector"; exit 1; }
grep -qE '__[a-z]+_chk' <<<"$symbols" || { echo "no fortified calls"; exit 1; }

output=$(printf '3\n7\n' | LC_ALL=C.UTF-8 "$binary" 2>/dev/null || true)
expected=$'请输入a的值：请输入n的值：gcd(3, 7) = 1 \n a的逆元：-2\n请输入a的值：'
[[ $output == "$expected" ]] || { echo "packaged program answered: $output"; exit 1; }
echo "package is lintian-clean, hardened and runs"
