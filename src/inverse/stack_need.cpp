#include "inverse/stack_need.hpp"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace modinv {
namespace {

// How deep the rows and the message of a pair go, measured with GMP 6.2.1 on x86-64 (64-bit
// limbs): a thread's stack was filled with a pattern beforehand, and the deepest byte changed
// while the numbers' values, the first division, mpz_gcdext, the divisions and products that
// rebuild the rows and the decimal text of the results were made, for pairs of 39 to 10^7
// digits in six shapes (random, one number half as long, one of two digits, 10^k + 1 and 10^k,
// consecutive Fibonacci numbers). Deepest over the shapes, the thread's own 4.5 KiB included:
//   limbs     3     52    151    517  1,558  4,029  8,057  48,394  519,052
//   KiB     12.8  15.3   21.0   51.0   84.2  134.1  134.1    93.1     80.4
// GMP takes a temporary of less than 0x7f00 bytes from the stack and a larger one from the heap.
// Up to about 4,000 limbs, where temporaries as large as the numbers stop fitting there, the
// depth grows with the numbers' size; past it, it stays near 100 KiB, each halving of the
// recursion adding a frame of some hundred bytes. The need allowed is at least 3 times what was
// measured at every size (3.1 times at 956 limbs, the closest), for other processors' thresholds
// and other builds of GMP: 64 KiB for our own frames and the thread's, 16 bytes per byte of the
// numbers up to 512 KiB (reached at 4,096 limbs) for the temporaries, and 8 KiB per bit of the
// number of limbs for the recursion. That is 80 KiB at 39 digits, 210 KiB at 10,000, 704 KiB
// at 10^6 and 736 KiB at 10^7: far less than the usual 8 MiB limit leaves.
constexpr std::size_t own_frames = std::size_t{64} << 10;
constexpr std::size_t temporaries_per_byte = 16;
constexpr std::size_t temporaries_most = std::size_t{512} << 10;
constexpr std::size_t recursion_per_bit = std::size_t{8} << 10;

}  // namespace

std::size_t stack_need(std::size_t limbs) {
  const std::size_t bytes = std::min(limbs * sizeof(mp_limb_t), temporaries_most);
  return own_frames + std::min(temporaries_per_byte * bytes, temporaries_most) +
         recursion_per_bit * static_cast<std::size_t>(std::bit_width(limbs));
}

std::size_t deepest_stack_need() { return stack_need(SIZE_MAX / sizeof(mp_limb_t)); }

}  // namespace modinv
