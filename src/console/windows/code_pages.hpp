// Which code page the bytes of the standard streams are in on Windows.
#pragma once

#include "console/terminals.hpp"

namespace modinv {

/// The code page of the bytes that pipes and files bring and take: the console's own where there
/// is a console (the input's, GetConsoleCP, where the input is bytes; else the output's,
/// GetConsoleOutputCP), else the ANSI code page (GetACP). Where both standard input and
/// standard output are the console, nothing is bytes but what modinv keeps itself: UTF-8, as
/// the console is read and written in UTF-16.
unsigned bytes_code_page(const Terminals& terminals);

}  // namespace modinv
