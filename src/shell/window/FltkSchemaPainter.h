#pragma once

#include "SchemaPainter.h"

// Draws the schema into the current window with the toolkit's drawing calls.
class FltkSchemaPainter final : public SchemaPainter {
public:
    void color(int index) override;
    void line(int x0, int y0, int x1, int y1) override;
    void text(const std::string& s, int x, int y) override;
    void dashes(bool on) override;
};
