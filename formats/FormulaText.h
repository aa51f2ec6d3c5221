#pragma once
// Cell texts that spreadsheet programs would run as formulas. A program that
// opens a CSV or DIF file, or takes pasted text, reads a cell that starts
// with =, +, - or @ as a formula: a value from a database can then become a
// live HYPERLINK or a call into another program. The text formats keep the
// data as it is by default, as other exporters do; with EscapeFormulas set
// they put an apostrophe before such a cell, which spreadsheet programs take
// as "this is text".

#include <string>
#include <string_view>

namespace lumar {

// True when `text` starts with =, +, -, @, a tab or a carriage return (the
// last two because readers trim them and then see what follows) and is not
// simply a signed number such as -12.5, +3 or -1,234.50, which is data that
// readers are meant to take as a number.
bool StartsLikeAFormula(std::string_view text);

// Puts an apostrophe before `text` when it starts like a formula.
void EscapeFormula(std::string& text);

}  // namespace lumar
