// Small blocks kept for reuse: a query makes and drops a dozen or two small integers, and a freed
// one is handed out again in a few instructions instead of a trip through malloc and free.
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
