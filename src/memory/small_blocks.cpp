#include "memory/small_blocks.hpp"

#include <new>

namespace modinv::small_blocks {
namespace {

constexpr std::size_t class_width = 16;
constexpr std::size_t classes = 16;  // blocks of up to 256 bytes
constexpr int kept_per_class = 32;   // at most 128 KiB kept in all

struct KeptBlock {
  KeptBlock* next;
};
KeptBlock* kept[classes];
int kept_count[classes];

/// The class of a block of `size` bytes; `classes` or more when it is not small. A size of 0
/// wraps around to a huge value, and is not small either.
std::size_t class_of(std::size_t size) { return (size - 1) / class_width; }

}  // namespace

std::size_t made_size(std::size_t size) {
  const std::size_t index = class_of(size);
  return index < classes ? (index + 1) * class_width : size;
}

void* take(std::size_t size) {
  const std::size_t index = class_of(size);
  if (index >= classes || kept[index] == nullptr) return nullptr;
  KeptBlock* const block = kept[index];
  kept[index] = block->next;
  --kept_count[index];
  return block;
}

bool keep(void* block, std::size_t size) {
  const std::size_t index = class_of(size);
  if (index >= classes || kept_count[index] == kept_per_class) return false;
  kept[index] = new (block) KeptBlock{kept[index]};
  ++kept_count[index];
  return true;
}

}  // namespace modinv::small_blocks
