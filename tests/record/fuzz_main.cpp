// libFuzzer target over the measurement-file reader and the preset parser.
// Build with clang (-fsanitize=fuzzer,address); the seeds are the fixtures in tests/data/record.

#include <cstddef>
#include <cstdint>

#include "fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  record_fuzz::runOne(data, size);
  return 0;
}
