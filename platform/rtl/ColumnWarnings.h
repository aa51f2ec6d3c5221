#pragma once
// Warnings about values an export kept, but not in the form their column
// declares: a value that does not read as its column's type written as its
// text, a character the code page lacks written as '?'. Real data is messy,
// and a million odd values must make one line, not a million: warnings are
// counted per column and kind, and a reader hears of each column and kind
// once, with its first case and the count.
//
// A component (TLumar::Warnings) or a dataset adds to it; a host reads the
// counts after the run, or is told at the first case of each column and
// kind through OnWarning. The command line prints ColumnWarningText of each.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumar {

enum class TColumnWarningKind : uint8_t {
    // A value that does not read as its column's type (text in a DATE
    // column) written as its text.
    ValueAsText,
};

struct TColumnWarning {
    TColumnWarningKind Kind = TColumnWarningKind::ValueAsText;
    std::string Column;   // the column's name
    std::string First;    // the first case in words, with its row and value
    int64_t Count = 0;    // values of this column and kind so far
};

class TColumnWarnings {
public:
    // Called once per column and kind, at its first case (Count is 1).
    std::function<void(const TColumnWarning&)> OnWarning;

    // Counts one case; `first` describes it and is kept when it is the
    // first of its column and kind.
    void Add(TColumnWarningKind kind, std::string_view column, std::string_view first);
    // One entry per column and kind, in the order they first occurred.
    const std::vector<TColumnWarning>& Items() const { return FItems; }
    // Cases of `kind` over all columns.
    int64_t Count(TColumnWarningKind kind) const;
    bool Empty() const { return FItems.empty(); }
    // Forgets the counts (a new run); OnWarning stays.
    void Clear() { FItems.clear(); }

private:
    std::vector<TColumnWarning> FItems;
};

// The warning as one line of words: `<first case>; written as text (3
// values in this column)`.
std::string ColumnWarningText(const TColumnWarning& warning);

}  // namespace lumar
