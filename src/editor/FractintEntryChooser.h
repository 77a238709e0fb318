#pragma once

#include <string>
#include <vector>

// A modal window "Fractint Entries" listing the names of a Fractint file's entries: Enter, OK or
// a double click takes the one marked, Escape or Cancel none.
namespace FractintEntryChooser {

// The index of the name chosen, -1 when cancelled.
int choose(const std::vector<std::string>& names);

} // namespace FractintEntryChooser
