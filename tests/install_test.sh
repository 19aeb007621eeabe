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

# Both pages must be valid roff that renders its NAME section, with the Chinese shown in UTF-8
# and, in the C locale, whose output device cannot show it, named instead of dropped.
if command -v man >/dev/null; then
  # Whether the page in man/$2 shown in the locale LC_ALL=$1 holds the text $3 (its blanks and
  # line breaks taken as single spaces), with nothing said on standard error.
  shown() {
    local page
    page=$(MANWIDTH=80 LC_ALL=$1 man -l "$root/usr/share/man/$2/modinv.1" 2>"$root/warnings" |
      tr -s '[:space:]' ' ')
    [[ ! -s $root/warnings ]] || { echo "man $2 in $1:"; cat "$root/warnings"; exit 1; }
    [[ $page == *"$3"* ]] || { echo "no '$3' in man $2 in $1:"$'\n'"$page"; exit 1; }
  }
  shown C.UTF-8 man1 'modular inverse'
  shown C.UTF-8 man1 '无逆元，gcd(a, n) = gcd'
  shown C.UTF-8 zh_CN/man1 '模逆元计算器'
  shown C man1 'Each bracket stands for Chinese text'
  shown C zh_CN/man1 'This is the Simplified Chinese manual page of modinv'
  rm "$root/warnings"
fi

# An install into the build tree, as cpack stages its package, must not redirect the uninstall
# to the package's paths.
DESTDIR=$build_dir/_CPack_Packages/uninstall-test cmake --install "$build_dir" --prefix /usr >/dev/null
rm -rf "$build_dir/_CPack_Packages/uninstall-test"
cmake --build "$build_dir" --target uninstall >/dev/null
left=$(cd "$root" && find . | sort)
expected_left=$'.\n./usr\n./usr/bin\n./usr/share\n./usr/share/man\n./usr/share/man/man1\n./usr/share/man/man1/other.1'
[[ $left == "$expected_left" ]] || { echo "left after uninstall:"$'\n'"$left"; exit 1; }

# An install staged under DESTDIR is taken back from there, with or without DESTDIR given again;
# the prefix's own folders, outside the staging tree, are never touched.
rm -rf "$root/usr"
mkdir -p "$root/prefix/share/man" "$root/prefix/bin" "$root/stage"
for uninstall_destdir in "" "$root/stage"; do
  DESTDIR=$root/stage cmake --install "$build_dir" --prefix "$root/prefix" >/dev/null
  [[ -f $root/stage$root/prefix/bin/modinv ]] || { echo "missing after a DESTDIR install"; exit 1; }
  DESTDIR=$uninstall_destdir cmake --build "$build_dir" --target uninstall >/dev/null
  left=$(cd "$root" && find . | sort)
  expected_left=$'.\n./prefix\n./prefix/bin\n./prefix/share\n./prefix/share/man\n./stage'
  [[ $left == "$expected_left" ]] ||
    { echo "left after uninstall with DESTDIR='$uninstall_destdir':"$'\n'"$left"; exit 1; }
done
echo "installed layout and program are in order, and uninstalled"
