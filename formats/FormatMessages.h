#pragma once
// Messages of the data formats for values and names their files cannot
// carry, kept together so that they can be translated with the engine's.

namespace lumar {

// SQL: a NUL character would end the statement text early in the tools that
// read scripts, so a literal cannot carry it. %s: column name.
inline constexpr const char* LEM_SQLNulInValue = "Column %s holds a NUL character, which an SQL script cannot carry";

// CSV, text, DIF, SYLK and HTML: readers of these files stop at a NUL, drop
// it or the rest of the line. %s: column name, %d: row, %s: the format.
inline constexpr const char* LEM_TextNulInValue =
    "Column %s holds a NUL character in row %d, which %s readers cannot take";

// CSV: a separator that readers take for something else. %s: the
// separator as shown.
inline constexpr const char* LEM_CSVBadSeparator =
    "The CSV separator %s cannot separate values: readers take it for a quote, a line end or the end of the text "
    "(CSVComma)";

// XML 1.0 has no way to write these characters, not even as references.
// %s: column name, %d: character code.
inline constexpr const char* LEM_XMLInvalidChar =
    "Column %s holds the control character #%d, which an XML document cannot carry";
// The same for U+FFFE and U+FFFF. %s: column name, %X: the code.
inline constexpr const char* LEM_XMLNonCharacter =
    "Column %s holds U+%X, which is no character and which an XML document cannot carry";

// XML: the declared encoding is one the system cannot convert to. %s: its
// name.
inline constexpr const char* LEM_XMLUnknownEncoding =
    "The XML encoding \"%s\" is not known to this system (Options.Encoding)";

// DBF: text in a numeric field that is no decimal number. %s: the text.
inline constexpr const char* LEM_DBFNotANumber = "'%s' is not a valid numeric value";
// DBF. %s: the value, %s: field name, %d: field length.
inline constexpr const char* LEM_DBFValueTooLong = "Value %s does not fit the %d-character numeric field %s";
// DBF: a text longer than its character field. %s: column name, %d: row,
// %d: text length, %d: field length, then the setting that widens it.
inline constexpr const char* LEM_DBFTextTooLongForField =
    "Column %s, row %d: the text has %d characters, its DBF field holds %d; "
    "widen the field with ColumnsLength (%s=%d)";
inline constexpr const char* LEM_DBFTextTooLongForDBF =
    "Column %s, row %d: the text has %d characters, its DBF field holds %d; "
    "a DBF character field holds at most %d";
// The writer's own check. %d: text length, %d: field length, %s: field name.
inline constexpr const char* LEM_DBFTextTooLong = "A text of %d characters does not fit the %d-character field %s";
// %d: record or header length in bytes.
inline constexpr const char* LEM_DBFRecordTooLong = "The fields add up to a record of %d bytes; a DBF record holds at most 65535";
inline constexpr const char* LEM_DBFTooManyFields = "%d fields need a header of %d bytes; a DBF header holds at most 65535";

}  // namespace lumar
