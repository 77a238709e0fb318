/*
 * Maps each schema drawing call onto FLTK's.
 */
#include "FltkSchemaPainter.h"

#include <FL/fl_draw.H>

void FltkSchemaPainter::color(int index) {
    fl_color(static_cast<Fl_Color>(index));
}

void FltkSchemaPainter::line(int x0, int y0, int x1, int y1) {
    fl_line(x0, y0, x1, y1);
}

void FltkSchemaPainter::text(const std::string& s, int x, int y) {
    fl_font(FL_HELVETICA, 12);
    fl_draw(s.c_str(), x, y);
}

void FltkSchemaPainter::dashes(bool on) {
    // The style is toolkit state and stays in force until the next change.
    fl_line_style(on ? FL_DASH : FL_SOLID);
}
