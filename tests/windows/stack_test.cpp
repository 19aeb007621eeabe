// The main thread's stack that the linker gives modinv.exe (and this test program, linked the
// same way): room for the deepest a session goes.
#include "inverse/stack_need.hpp"

#include <gtest/gtest.h>

#include <windows.h>

namespace modinv {
namespace {

TEST(WindowsStack, HoldsTheDeepestSession) {
  const auto* const image = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
  const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  const auto* const nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(image + dos->e_lfanew);
  const ULONGLONG reserved = nt->OptionalHeader.SizeOfStackReserve;
  EXPECT_EQ(reserved, ULONGLONG{MODINV_WINDOWS_STACK}) << "the size given to the linker";
  // Our own frames above the session, and the thread's, take well under 1 MiB.
  EXPECT_GE(reserved, deepest_stack_need() + (ULONGLONG{1} << 20));
}

}  // namespace
}  // namespace modinv
