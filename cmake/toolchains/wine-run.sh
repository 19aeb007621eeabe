#!/bin/sh
# Runs a Windows program under Wine, as the emulator of the Windows build's tests. Wine's own
# services start with the first program of a Wine configuration and outlive it, holding open
# whatever output they were started with: started here first, apart, on no stream of the
# caller's, they never keep a test's output open after the test.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
"$wine" wineboot </dev/null >/dev/null 2>&1
exec "$wine" "$@"
