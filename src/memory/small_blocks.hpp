// Small blocks kept for reuse. A query past double words makes and drops about twenty small
// integers in GMP, and a freed block is handed out again in a few instructions instead of a trip
// through malloc and free. Worth it, measured side by side (least CPU time of nine runs each):
// 100,000 pairs of 100-digit numbers take 8-10 % longer without it; at 300 digits the difference
// is within the noise (-1 to +6 %), and up to 38 digits GMP is not used at all.
#pragma once

#include <cstddef>

namespace modinv::small_blocks {

/// The size to make a block of `size` bytes at: every block of a size class is made at the
/// class's full size, so that any kept block of a class serves any request of that class.
std::size_t made_size(std::size_t size);

/// A kept block of at least `size` bytes, or nullptr when none is kept.
void* take(std::size_t size);

/// Keeps `block`, made at made_size(size), for reuse; false when it is not kept and must be
/// freed. (GMP, whose blocks these are, frees a block only through the functions that made it.)
bool keep(void* block, std::size_t size);

}  // namespace modinv::small_blocks
