#pragma once
// Writes a compound document ([MS-CFB] version 3, 512-byte sectors) whose
// root storage holds exactly one stream. The stream's bytes are kept by the
// caller; the container around them is produced in one pass from front to
// back, so any forward-only output will do.

#include <cstdint>
#include <string_view>

#include "platform/rtl/Streams.h"

namespace lumar {

// Largest stream a version 3 compound file can describe safely (readers keep
// the size in a signed 32-bit field).
inline constexpr uint64_t CFB_MAX_STREAM_SIZE = 0x7FFFFFFF;

// Writes the compound document holding `data` as the stream `streamName`
// (1 to 31 characters, none of '/', '\\', ':', '!') to `out` at its current
// position. Raises EStreamError for a name or size the format cannot hold,
// and the stream's own error when `out` refuses a write.
void WriteCompoundFile(TStream& out, std::u16string_view streamName, std::string_view data);

}  // namespace lumar
