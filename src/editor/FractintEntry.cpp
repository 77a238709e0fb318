/*
 * Cuts a path down to an entry name: "a/.b.c" gives "b", a name made of dots alone "".
 */
#include "FractintEntry.h"

std::string FractintEntry::nameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    base.erase(0, base.find_first_not_of('.'));
    return base.substr(0, base.find('.'));
}
