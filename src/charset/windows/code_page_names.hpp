// The names Charset knows Windows' code pages by.
#pragma once

#include <string>

namespace modinv {

/// "CP" and the number of `code_page`, such as "CP936"; "UTF-8" for UTF-8's.
std::string charset_name(unsigned code_page);

}  // namespace modinv
