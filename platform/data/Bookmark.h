#pragma once
// A remembered cursor position of a source: for a dataset the number of
// the record (0-based), for the control models an item or row index. Kept
// apart so that code which passes bookmarks around needs no dataset.

#include <cstdint>

namespace lumar {

using TBookmark = int64_t;

}  // namespace lumar
