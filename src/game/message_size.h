// Whether a message's bytes hold exactly the records its head counts, checked without a product
// that can wrap: size_t is 32 bits wide in the browser build, where a count read from the bytes
// times a record's size can wrap round to a small number and pass for the true size.
#pragma once

#include <cstdint>

// Size is the width of size_t to check in: the tests check the browser's on any machine.
template <typename Size>
constexpr bool HoldsExactly(Size bytes, int32_t count, Size recordBytes) {
  return count >= 0 && recordBytes > 0 && bytes % recordBytes == 0 &&
         bytes / recordBytes == static_cast<Size>(count);
}
