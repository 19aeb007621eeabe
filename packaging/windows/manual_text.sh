#!/bin/sh
# Writes the manual page $1 as man shows it, 80 columns wide and without its bold and underlining,
# into $2, with Windows' line ends for Notepad.
set -e
MANWIDTH=80 man -l "$1" | col -bx | sed 's/$/\r/' >"$2"
