// The prompts modinv writes, byte for byte, as the tests and fuzzers expect them: in UTF-8, and
// in GB18030 for the sessions in a GB18030 locale.
#pragma once

#include <string>

namespace modinv::testing {

inline const std::string prompt_a = "请输入a的值：";
inline const std::string prompt_n = "请输入n的值：";
inline const std::string gb18030_prompt_a = "\xC7\xEB\xCA\xE4\xC8\xEB\x61\xB5\xC4\xD6\xB5\xA3\xBA";
inline const std::string gb18030_prompt_n = "\xC7\xEB\xCA\xE4\xC8\xEBn\xB5\xC4\xD6\xB5\xA3\xBA";

}  // namespace modinv::testing
