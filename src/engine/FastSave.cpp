#include "FastSave.h"

#include "IS.h"
#include "Numbers.h"

std::string FastSave::snapshotText(int level) const {
    IS children(level);
    children.put("width", width);
    children.put("height", height);
    children.put("iterations", iterations);
    IS snapshot(level);
    snapshot.putBlock("snapshot", children.str());
    return snapshot.str();
}

namespace {
int readSide(const std::string& content, const char* key, int fallback,
             std::vector<std::string>* correctedKeys) {
    int value = numbers::leadingInt(IS::element(content, key));
    if (value >= 1 && value <= FastSave::maxSide)
        return value;
    if (correctedKeys)
        correctedKeys->push_back(std::string("snapshot ") + key);
    return fallback;
}
} // namespace

void FastSave::readSnapshot(const std::string& text, std::vector<std::string>* correctedKeys) {
    std::string content = IS::element(text, "snapshot");
    if (content.empty())
        return;
    const FastSave defaults;
    width = readSide(content, "width", defaults.width, correctedKeys);
    height = readSide(content, "height", defaults.height, correctedKeys);
    iterations = numbers::leadingInt(IS::element(content, "iterations"));
    if (iterations < 0) {
        iterations = 0;
        if (correctedKeys)
            correctedKeys->push_back("snapshot iterations");
    }
}
