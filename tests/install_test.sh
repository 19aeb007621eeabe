#!/usr/bin/env bash
# Installs the build into a scratch folder and checks that the program and both manual pages
# land where GNUInstallDirs puts them, and that the installed program runs; then that the uninstall
# target takes back all of it and the folders the install made, and nothing else.
set -euo pipefail
build_dir=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# Folders that were there before the install, one empty and one holding another program's page.
mkdir -p "$root/usr/bin" "$root/usr/share/man/man1"
touch "$root/usr/share/man/man1/other.1"
cmake --install "$build_dir" --prefix "$root/usr" >/dev/null
for file in usr/bin/modinv usr/share/man/man1/modinv.1 usr/share/man/zh_CN/man1/modinv.1 \
  usr/share/doc/modinv/copyright usr/share/doc/modinv/changelog; do
  [[ -f $root/$file ]] || { echo "missing after install: $file"; exit 1; }
done

output=$(printf '3\n7\n' | LC_ALL=C.UTF-8 "$root/usr/bin/modinv" 2>/dev/null || true)
expected=$'请输入a的值：请输入n的值：gcd(3, 7) = 1 \n a的逆元：-2\n请输入a的值：'
[[ $output == "$expected" ]] || { echo "installed program answered: $output"; exit 1; }

# Both pages must be valid roff that renders its NAME section.
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$root/usr/share/man/man1/modinv.1" 2>/dev/null | grep -q 'modular inverse'
  MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$root/usr/share/man/zh_CN/man1/modinv.1" 2>/dev/null |
    grep -q '模逆元计算器'
fi

cmake --build "$build_dir" --target uninstall >/dev/null
left=$(cd "$root" && find . | sort)
expected_left=$'.\n./usr\n./usr/bin\n./usr/share\n./usr/share/man\n./usr/share/man/man1\n./usr/share/man/man1/other.1'
[[ $left == "$expected_left" ]] || { echo "left after uninstall:"$'\n'"$left"; exit 1; }
echo "installed layout and program are in order, and uninstalled"
