#pragma once
// One fuzzing step over the record's readers. The first byte picks the reader; the rest is its input.

#include <cstddef>
#include <cstdint>

namespace record_fuzz {

void runOne(const std::uint8_t* data, std::size_t size);

}  // namespace record_fuzz
