#pragma once
// Rows by COPY: a query whose columns all come in binary can be run as
// COPY (query) TO STDOUT (FORMAT binary), which hands each row over as one
// message with no per-row result object: taking a million rows costs the
// client a fifth of what the row-at-a-time results cost.
//
// The query's text then stands inside a statement of ours, so it is only
// wrapped when it cannot reach outside its parentheses: a query that
// closed them could make the COPY write to a file or run a program on the
// server, which a read-only transaction does not stop. Only text this
// module reads completely is wrapped; anything else runs the usual way.

#include <string>
#include <string_view>
#include <vector>

namespace lumar {

// The COPY statement for `query`, or false when the query is not plainly a
// SELECT, WITH, VALUES or TABLE statement whose parentheses all close
// inside it (a backslash, a dollar quote or a block comment count as not
// plain: the query then runs without COPY).
bool PgCopyStatement(std::string_view query, std::string& statement);

// One value of a row: its bytes, or null.
struct TPgValue {
    const char* Data = nullptr;
    int Length = 0;
    bool Null = true;
};

// Reads the messages of a binary COPY: the file header before the first
// row, then one row per message, then the trailer.
class TPgCopyReader {
public:
    // Starts a new COPY.
    void Reset() { FHeaderRead = false; }
    // Reads one message into `values` (pointing into `message`); false
    // for the trailer. Throws nothing: a damaged message sets `damaged`.
    bool Read(std::string_view message, std::vector<TPgValue>& values, bool& damaged);

private:
    bool FHeaderRead = false;
};

}  // namespace lumar
