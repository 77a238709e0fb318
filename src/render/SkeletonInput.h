#pragma once

#include <string>

class Skeleton;

// Reads the skeleton to render from a skeleton text file or from the description of a PNG
// the program wrote, the way File > Open does, or from an entry of a Fractint IFS file named
// FILE:ENTRY (the system then becomes linear).
class SkeletonInput {
public:
    // On failure skeleton is unchanged and error holds a one-line reason.
    static bool load(const std::string& path, Skeleton& skeleton, std::string& error);

private:
    static bool splitEntry(const std::string& path, std::string& file, std::string& entry);
    static bool loadFractint(const std::string& file, const std::string& name,
                             Skeleton& skeleton, std::string& error);
    static bool readText(const std::string& path, std::string& text, std::string& error);
};
