#pragma once
// Runs an export into memory and hands back the bytes it wrote.

#include <string>

#include "engine/Lumar.h"
#include "platform/rtl/Streams.h"

namespace lumar::test {

inline std::string ExportToString(TLumar& exporter) {
    TMemoryStream stream;
    exporter.ExportToStream(stream);
    return stream.DataString();
}

}  // namespace lumar::test
