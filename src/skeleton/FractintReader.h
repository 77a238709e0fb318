#pragma once

#include "Function.h"

#include <string>
#include <vector>

class Skeleton;

// Reads the IFS files of Fractint, the format Skeleton::toFractint writes: entries
// "NAME { a b c d e f p ... }" with comments from ";" to the end of the line. Only plane
// entries (seven numbers per map) can become a skeleton; the probabilities are not kept, since
// a skeleton takes them from the areas of its maps.
namespace FractintReader {

// Why a file or an entry is refused: an English text with at most one "%s", and what goes in
// its place. The window shows the format translated.
struct Reason {
    const char* format = nullptr;
    std::string argument;

    bool none() const { return format == nullptr; }
    std::string text() const;
};

struct Entry {
    std::string name;
    std::vector<Function> maps;
    // Why the entry cannot become a skeleton; none when it can.
    Reason problem;
};

// Every entry of text, in order, the unusable ones with their problem. On a text that has no
// entry, or that cannot be split into entries, the result is false with the reason in error.
bool read(const std::string& text, std::vector<Entry>& entries, Reason& error);

// The entry of that name (exact, else ignoring case); nullptr when there is none.
const Entry* find(const std::vector<Entry>& entries, const std::string& name);

// The skeleton of a usable entry: its maps, the identity as general frame, map 1 selected and
// probabilities from the areas. False, with skeleton unchanged, for an unusable entry.
bool toSkeleton(const Entry& entry, Skeleton& skeleton);

} // namespace FractintReader
