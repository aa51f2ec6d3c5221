#pragma once
// An elapsed time as text, from a picture of the time-of-day kind: h or hh
// hours, n or nn minutes, s or ss seconds (doubled letters: at least two
// digits), text in quotes and any other character as it stands. The hours are all of them, so
// a run of 25 hours reads 25:00:03 where a time of day would start again.

#include <cstdint>
#include <string>
#include <string_view>

namespace lumar {

std::string FormatElapsedTime(int64_t seconds, std::string_view picture);

}  // namespace lumar
