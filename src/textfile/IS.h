/*
 * Pairs a writer that grows one string with static readers that work on any text. Nested elements
 * are made from the inside out: the str of one writer becomes the childText of another's putBlock,
 * which supplies the extra indentation. Calls to open and close must balance, since close takes
 * its name from the last open.
 */
#pragma once

#include <string>
#include <vector>

// Writer of the program's tagged text (one element per line, nested elements indented) and the
// readers that find elements again by plain substring search.
class IS {
public:
    explicit IS(int level = 0);

    void open(const std::string& tag);
    void close();

    void put(const std::string& tag, int v);
    void put(const std::string& tag, long v);
    void put(const std::string& tag, bool v);
    void put(const std::string& tag, float v);
    void put(const std::string& tag, double v);
    void put(const std::string& tag, const std::string& v);
    void put(const std::string& tag, const char* v);
    void putBlock(const std::string& tag, const std::string& childText);

    // The reference follows later put calls and is valid only as long as the writer lives; copy it
    // to keep a snapshot.
    const std::string& str() const { return text; }
    bool save(const std::string& filename) const;

    static bool saveString(const std::string& filename, const std::string& text);
    static bool saveStringtoFile(const std::string& filename, const std::string& text);
    static std::string readFile(const std::string& filename);

    static std::string between(const std::string& text, const std::string& openMark,
                               const std::string& closeMark);
    static std::vector<std::string> betweenAll(const std::string& text, const std::string& openMark,
                                               const std::string& closeMark);
    static std::string element(const std::string& text, const std::string& tag);
    // The element's content as put wrote it, for values that may hold line breaks.
    static std::string value(const std::string& text, const std::string& tag);
    static std::vector<std::string> elements(const std::string& text, const std::string& tag);
    static std::string trimRight(const std::string& s);

private:
    void putLine(const std::string& tag, const std::string& value);

    // The readers spell these marks out themselves, so a change to them, or to closeWithName, must
    // also be made in element, elements and value.
    std::string openStart = "<";
    std::string openEnd = ">";
    std::string closeStart = "</";
    bool closeWithName = true;
    std::string closeEnd = ">";
    std::string indentUnit = "    ";
    std::string newline = "\n";
    std::string indent;
    std::string text;
    // Names of the elements opened but not yet closed, innermost last.
    std::vector<std::string> openTags;
};
