#include "SkeletonInput.h"

#include "DescriptionError.h"
#include "IS.h"
#include "ImageGray.h"
#include "Skeleton.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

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
        if (failure.code != DescriptionError::notPng) {
            error = "input '" + path + "' is an unreadable PNG";
            return false;
        }
        text = IS::readFile(path);
    }
    return true;
}

bool SkeletonInput::load(const std::string& path, Skeleton& skeleton, std::string& error) {
    std::string text;
    if (!readText(path, text, error))
        return false;
    Skeleton read;
    if (!read.fromText(text)) {
        error = "input '" + path + "' holds no valid skeleton";
        return false;
    }
    skeleton = read;
    return true;
}
