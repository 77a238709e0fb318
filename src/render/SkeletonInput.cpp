/*
 * Turns an input path into a Skeleton along one of two routes. load first lets splitEntry test for
 * the FILE:ENTRY form; a match goes to loadFractint, while any other path has its text fetched by
 * readText and then parsed. Both routes probe the path with readable before reading it, so folders
 * and files that do not open get a message of their own. A failure on either route sets error and
 * returns false.
 */
#include "SkeletonInput.h"

#include "DescriptionError.h"
#include "FractintReader.h"
#include "IS.h"
#include "ImageGray.h"
#include "Skeleton.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Folders are tested first because fopen with "rb" can succeed on a directory. A failing stat is
// not reported here: fopen then fails too and its errno supplies the reason.
bool readable(const std::string& path, std::string& error) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "input '" + path + "' is a folder";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open input '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::fclose(file);
    return true;
}

} // namespace

bool SkeletonInput::readText(const std::string& path, std::string& text, std::string& error) {
    if (!readable(path, error))
        return false;
    try {
        text = ImageGray::readDescription(path);
    } catch (const DescriptionError& failure) {
        // Only notPng falls through to reading the file as plain text; any other code means a PNG
        // whose description could not be had.
        if (failure.code != DescriptionError::notPng) {
            error = "input '" + path + "' is an unreadable PNG";
            return false;
        }
        text = IS::readFile(path);
    }
    return true;
}

// FILE:ENTRY when FILE exists and the whole path does not.
bool SkeletonInput::splitEntry(const std::string& path, std::string& file, std::string& entry) {
    // The last colon splits, so the file name may hold colons itself: "a:b.ifs:fern" gives
    // "a:b.ifs" and "fern". A leading colon leaves no file name and does not count.
    std::size_t colon = path.rfind(':');
    struct stat info;
    if (colon == std::string::npos || colon == 0 || stat(path.c_str(), &info) == 0)
        return false;
    file = path.substr(0, colon);
    entry = path.substr(colon + 1);
    return stat(file.c_str(), &info) == 0;
}

bool SkeletonInput::loadFractint(const std::string& file, const std::string& name,
                                 Skeleton& skeleton, std::string& error) {
    if (!readable(file, error))
        return false;
    std::vector<FractintReader::Entry> entries;
    FractintReader::Reason problem;
    if (!FractintReader::read(IS::readFile(file), entries, problem)) {
        error = "input '" + file + "' is not a Fractint IFS file: " + problem.text();
        return false;
    }
    const FractintReader::Entry* entry = FractintReader::find(entries, name);
    if (!entry) {
        error = "input '" + file + "' has no entry '" + name + "'";
        return false;
    }
    if (!FractintReader::toSkeleton(*entry, skeleton)) {
        error = "entry '" + entry->name + "' of '" + file + "' cannot be rendered: " +
                entry->problem.text();
        return false;
    }
    // Set only once the conversion has succeeded, so a failed load leaves the current system type
    // alone.
    systemType = SystemType::linear;
    return true;
}

bool SkeletonInput::load(const std::string& path, Skeleton& skeleton, std::string& error) {
    std::string file, entry;
    if (splitEntry(path, file, entry))
        return loadFractint(file, entry, skeleton, error);
    std::string text;
    if (!readText(path, text, error))
        return false;
    // Parsed into a local, so bad text leaves the caller's skeleton untouched.
    Skeleton read;
    if (!read.fromText(text)) {
        error = "input '" + path + "' holds no valid skeleton";
        return false;
    }
    skeleton = read;
    return true;
}
