// The tagged-text readers over any text, and the writer's elements read back. The input is a
// tag, a line feed, a value, a line feed and the rest, which serves as a block's child text
// and as the text searched.
#include "FuzzSupport.h"

#include "IS.h"

#include <vector>

namespace {

struct Input {
    std::string tag;
    std::string value;
    std::string rest;
};

Input split(const std::string& text) {
    Input in;
    std::size_t first = text.find('\n');
    in.tag = text.substr(0, first);
    if (first == std::string::npos)
        return in;
    std::size_t second = text.find('\n', first + 1);
    in.value = text.substr(first + 1, second - first - 1);
    if (second != std::string::npos)
        in.rest = text.substr(second + 1);
    return in;
}

std::string indented(const std::string& child) {
    std::string result = "    ";
    for (char c : child) {
        result += c;
        if (c == '\n')
            result += "    ";
    }
    return result;
}

// Any text: the pieces found lie in the text, in order, without overlapping.
void readAnything(const Input& in) {
    const std::string open = "<" + in.tag + ">";
    const std::string close = "</" + in.tag + ">";
    const std::vector<std::string> all = IS::elements(in.rest, in.tag);
    const std::string first = IS::element(in.rest, in.tag);
    fuzz::require(all.empty() || all.front() == first, "the first of all elements is the element");
    std::size_t from = 0;
    for (const std::string& piece : all) {
        std::size_t at = in.rest.find(open, from);
        fuzz::require(at != std::string::npos &&
                          in.rest.compare(at + open.size(), piece.size(), piece) == 0 &&
                          in.rest.compare(at + open.size() + piece.size(), close.size(), close) ==
                              0 &&
                          piece.find(close) == std::string::npos,
                      "each element is the text between its tags, in text order");
        from = at + open.size() + piece.size() + close.size();
    }
    IS::between(in.rest, in.value, in.tag);
    IS::betweenAll(in.rest, in.value, in.tag);
}

// The writer's elements: a value or a child text without the closing tag reads back.
void readWritten(const Input& in) {
    if (in.tag.empty() || fuzz::hasTagCharacter(in.tag))
        return;
    const std::string close = "</" + in.tag + ">";
    const std::string value = IS::trimRight(in.value);
    if (value.find(close) == std::string::npos) {
        IS writer;
        writer.put(in.tag, in.value);
        writer.put(in.tag, in.value);
        fuzz::require(IS::element(writer.str(), in.tag) == value, "a put element reads back");
        fuzz::require(IS::elements(writer.str(), in.tag) == std::vector<std::string>(2, value),
                      "put elements read back in order");
    }
    const std::string child = IS::trimRight(in.rest);
    if (child.find(close) == std::string::npos) {
        IS writer;
        writer.putBlock(in.tag, in.rest);
        fuzz::require(IS::element(writer.str(), in.tag) == "\n" + indented(child) + "\n",
                      "a block reads back as its child text, indented one unit");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input in = split(fuzz::text(data, size));
    readAnything(in);
    readWritten(in);
    return 0;
}
