// The bytes of the messages background work trades (a hint's, a verdict's): records copied in and
// out whole, as the work may run in another program (the page's worker) that shares no memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// The bytes of value, after those already in bytes.
template <typename T>
void AppendRecord(std::vector<uint8_t>& bytes, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  const size_t at = bytes.size();
  bytes.resize(at + sizeof(T));
  std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// The bytes of a text, after those already in bytes. Copied by hand rather than by a range
// insert, which GCC 12 at -O3 takes for a copy past the end of the record before it (a false
// -Warray-bounds).
inline void AppendBytes(std::vector<uint8_t>& bytes, const std::string& text) {
  const size_t at = bytes.size();
  bytes.resize(at + text.size());
  if (!text.empty()) {
    std::memcpy(bytes.data() + at, text.data(), text.size());
  }
}

// A record from data, which holds at least sizeof(T) bytes; no alignment is needed.
template <typename T>
T ReadRecord(const uint8_t* data) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, data, sizeof(T));
  return value;
}

// Whether a message's bytes hold exactly the records its head counts, checked without a product
// that can wrap: size_t is 32 bits wide in the browser build, where a count read from the bytes
// times a record's size can wrap round to a small number and pass for the true size.
// Size is the width of size_t to check in: the tests check the browser's on any machine.
template <typename Size>
constexpr bool HoldsExactly(Size bytes, int32_t count, Size recordBytes) {
  return count >= 0 && recordBytes > 0 && bytes % recordBytes == 0 &&
         bytes / recordBytes == static_cast<Size>(count);
}
