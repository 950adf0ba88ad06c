#pragma once
// The toys of the program, one row each (see toy_row.h). The window
// registry, the index window, the master timer, the language refresh, the
// advice dispatch and the tests all read this table; a new toy adds its
// folder and its row in toy_table.cpp, nothing else.
#include <span>
#include <string_view>

#include "toys/ui/toy_row.h"

namespace klarion {

// In the order of the language refresh.
std::span<const ToyRow> Toys();

// The row of a toy by its window name or its advice topic; nullptr when none.
const ToyRow* ToyByWindow(std::string_view window);
const ToyRow* ToyByAdviceTopic(std::string_view topic);

}  // namespace klarion
