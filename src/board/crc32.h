// CRC-32 as zlib, PNG and Ethernet compute it (the reflected polynomial 0xEDB88320), for the share
// codes' checksum. Written here rather than taken from zlib because the board is built for the
// page too, where zlib is not at hand; the tests compare it with zlib's.
#pragma once

#include <cstdint>
#include <string_view>

uint32_t Crc32(std::string_view bytes);
