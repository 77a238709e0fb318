#include "FractintEntry.h"

std::string FractintEntry::nameOf(const std::string& path) {
    return path.substr(0, path.find('.'));
}
