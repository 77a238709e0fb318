/*
 * Checks a save name for wildcards and reports a refusal.
 */
#include "SaveName.h"

#include "Alert.h"
#include "Translate.h"

bool SaveName::holdsWildcard(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // Only the last component counts: "a*b/pic.png" is searched from "pic.png" and passes.
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.find_first_of("*?", start) != std::string::npos;
}

bool SaveName::refused(const std::string& path) {
    if (!holdsWildcard(path))
        return false;
    Alert::show(_("Nothing was saved: the name \"%s\" holds a wildcard (* or ?)."), path.c_str());
    return true;
}
