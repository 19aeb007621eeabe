// Where the editor relies on readline beyond its documented interface, all of it in
// readline_internals.cpp, each reliance said there; tests/unit/readline_internals_test.cpp
// fails where a readline release stops behaving so.
#pragma once

namespace modinv::readline_internals {

/// How many rows the line readline drew last goes on below the row it left the cursor on.
int rows_below_cursor();

}  // namespace modinv::readline_internals
