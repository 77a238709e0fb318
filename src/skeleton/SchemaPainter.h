#pragma once

#include <string>

// Where the schema is drawn: the window fills it in with the toolkit's drawing calls, tests
// record the calls. Colours are the toolkit's colour indices.
class SchemaPainter {
public:
    virtual ~SchemaPainter() = default;
    virtual void color(int index) = 0;
    virtual void line(int x0, int y0, int x1, int y1) = 0;
    virtual void text(const std::string& s, int x, int y) = 0;
    // Dashed lines from now on, or solid ones again.
    virtual void dashes(bool) {}
};
