/*
 * Builds tagged text in memory and finds elements again by searching for their literal tags. The
 * put overloads turn their value into text and pass it to putLine, which brackets it with open and
 * close; putBlock does the same for text made of finished lines, shifting it one level deeper. The
 * file functions leave the disk work to AtomicFile and add only a console message or an empty
 * result on failure. The readers share no state with the writer and rest on between and
 * betweenAll.
 */
#include "IS.h"

#include "AtomicFile.h"
#include "Numbers.h"

#include <cassert>
#include <charconv>
#include <iostream>

namespace {

template <typename Integer> std::string integerText(Integer v) {
    // 24 characters hold any 64-bit integer, whose longest text has 20. to_chars writes no
    // terminating zero, so the string is built from the range it reports.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

void reportFailure(const char* operation, const std::string& filename, const char* outcome) {
    std::cout << "!! Error in IS::" << operation << " !!\n"
              << "!! File: " << filename << outcome << "  !!" << std::endl;
}

} // namespace

// The indentation is fixed here for the life of the writer; level 2 makes each line of putLine
// start with eight spaces, and a level of zero or less adds none.
IS::IS(int level) {
    for (int i = 0; i < level; ++i)
        indent += indentUnit;
}

void IS::open(const std::string& tag) {
    text += openStart + tag + openEnd;
    openTags.push_back(tag);
}

void IS::close() {
    assert(!openTags.empty() && "IS::close without a matching open");
    if (openTags.empty())
        return;
    // The name comes from the top of the stack, so nested elements close in the reverse order of
    // their opening.
    text += closeStart + (closeWithName ? openTags.back() : std::string()) + closeEnd;
    openTags.pop_back();
}

void IS::putLine(const std::string& tag, const std::string& value) {
    text += indent;
    open(tag);
    // Trailing blanks and line breaks are lost here, so a value ending in them does not read back
    // unchanged; leading ones stay.
    text += trimRight(value);
    close();
    text += newline;
}

void IS::put(const std::string& tag, int v) {
    putLine(tag, integerText(v));
}

void IS::put(const std::string& tag, long v) {
    putLine(tag, integerText(v));
}

void IS::put(const std::string& tag, bool v) {
    putLine(tag, v ? "true" : "false");
}

// Six decimals are kept, so 0.1f is written as 0.100000 and anything that rounds below 0.000001 as
// 0.000000.
void IS::put(const std::string& tag, float v) {
    putLine(tag, numbers::fixed(v));
}

void IS::put(const std::string& tag, double v) {
    putLine(tag, numbers::fixed(v));
}

void IS::put(const std::string& tag, const std::string& v) {
    putLine(tag, v);
}

// Without this overload a string literal would choose the bool one, because pointer to bool is a
// built-in conversion and is preferred to constructing a std::string. A null pointer gives an
// empty element.
void IS::put(const std::string& tag, const char* v) {
    putLine(tag, v ? v : "");
}

void IS::putBlock(const std::string& tag, const std::string& childText) {
    text += indent;
    open(tag);
    text += newline + indent + indentUnit;
    // Trimming first keeps a final line break from leaving a line of bare indentation before the
    // closing tag. With no indentation of its own, tag b and child "x\ny\n" give "<b>\n    x\n
    // y\n</b>\n".
    for (char c : trimRight(childText)) {
        text += c;
        if (c == '\n')
            text += indent + indentUnit;
    }
    text += newline + indent;
    close();
    text += newline;
}

bool IS::save(const std::string& filename) const {
    return saveString(filename, text);
}

bool IS::saveString(const std::string& filename, const std::string& text) {
    if (AtomicFile::replace(filename, text))
        return true;
    reportFailure("saveString", filename, " not saved.");
    return false;
}

bool IS::saveStringtoFile(const std::string& filename, const std::string& text) {
    if (AtomicFile::append(filename, text))
        return true;
    reportFailure("saveStringtoFile", filename, " not updated.");
    return false;
}

std::string IS::readFile(const std::string& filename) {
    std::string content;
    // A failed read gives an empty string even if content was partly filled, so callers cannot
    // tell failure from a missing or empty file.
    return AtomicFile::read(filename, content) ? content : std::string();
}

std::string IS::between(const std::string& text, const std::string& openMark,
                        const std::string& closeMark) {
    std::size_t open = text.find(openMark);
    if (open == std::string::npos)
        return std::string();
    std::size_t start = open + openMark.size();
    std::size_t end = text.find(closeMark, start);
    // Without a closing mark the rest of the text is returned, unlike in betweenAll, which drops
    // such a piece.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> IS::betweenAll(const std::string& text, const std::string& openMark,
                                        const std::string& closeMark) {
    std::vector<std::string> pieces;
    // Two empty marks would match the same empty piece forever.
    if (openMark.empty() && closeMark.empty())
        return pieces;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t open = text.find(openMark, position);
        if (open == std::string::npos)
            break;
        std::size_t start = open + openMark.size();
        std::size_t end = text.find(closeMark, start);
        if (end == std::string::npos)
            break;
        pieces.push_back(text.substr(start, end - start));
        // The search resumes behind the closing mark, so pieces never overlap. An element nested
        // in one of the same name is not matched up: "<a><a>x</a></a>" gives the single piece
        // "<a>x".
        position = end + closeMark.size();
    }
    return pieces;
}

std::string IS::element(const std::string& text, const std::string& tag) {
    return between(text, "<" + tag + ">", "</" + tag + ">");
}

// The blocks that enclose an element put their indentation after every line break of its value
// too: as much as stands before its opening tag on its line.
std::string IS::value(const std::string& text, const std::string& tag) {
    std::string content = element(text, tag);
    std::size_t open = text.find("<" + tag + ">");
    if (open == std::string::npos)
        return content;
    std::size_t lineStart = text.rfind('\n', open);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    const std::string lineIndent = text.substr(lineStart, open - lineStart);
    // Only pure spaces before the tag count as indentation; with other text on the line there is
    // nothing that could be removed reliably.
    if (lineIndent.empty() || lineIndent.find_first_not_of(' ') != std::string::npos)
        return content;
    const std::string added = "\n" + lineIndent;
    // Going on from at + 1 takes the indentation off once per line break. With four spaces before
    // the tag, a value line starting with eight keeps four, which belong to the value itself.
    for (std::size_t at = content.find(added); at != std::string::npos;
         at = content.find(added, at + 1))
        content.erase(at + 1, lineIndent.size());
    return content;
}

std::vector<std::string> IS::elements(const std::string& text, const std::string& tag) {
    return betweenAll(text, "<" + tag + ">", "</" + tag + ">");
}

std::string IS::trimRight(const std::string& s) {
    std::size_t end = s.find_last_not_of(" \n\r\t");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}
