/*
 * Chooses the path of a data file by testing with stat. Absolute names and names found from the
 * working directory are returned as given, before the installed folder is tried.
 */
#include "DataFiles.h"

#include <sys/stat.h>

namespace {
bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}
} // namespace

std::string DataFiles::locate(const std::string& name, const std::string& installedDir) {
    if (name.empty() || name[0] == '/' || exists(name) || installedDir.empty())
        return name;
    std::string installed = installedDir + "/" + name;
    return exists(installed) ? installed : name;
}

std::string DataFiles::installedDir() {
#ifdef TORVA_DATA_DIR
    return TORVA_DATA_DIR;
#else
    return "";
#endif
}
