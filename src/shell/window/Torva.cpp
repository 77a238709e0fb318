/*
 * Runs the live preview and draws the schema around it. The first drawing enters mainLoop, which
 * alternates between waiting for events in the other modes and previewLoop in editing mode.
 * previewLoop adds points to the preview in batches, shows it from time to time and lets events in
 * between batches. Setters and event handlers do not restart it themselves: they set
 * restartRequested, which the loop checks after handling events. Parameters move in and out as one
 * Parameters value, with the system and the fast-save snapshot stored in the same text.
 */
#include "Torva.h"

#include "BoxDimension.h"
#include "FltkSchemaPainter.h"
#include "Image.h"
#include "Numbers.h"
#include "Parameters.h"
#include "PointCount.h"
#include "ProbaTable.h"
#include "Projection.h"
#include "SchemaPlacement.h"
#include "SystemText.h"
#include "Trace.h"
#include "Translate.h"
#include "WindowHandler.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <numbers>

Torva::Torva(int x, int y, int width, int height, const char* label)
    : Fl_Double_Window(x, y, width, height, label), Engine(*this, width, height) {
    // The base window's constructor made this window the current group; the closing end() hands
    // that role back, so widgets created later, such as the toolbar, land in the enclosing window.
    replacePreview(width, height);
    placeSchema(width, height);
    end();
}

Torva::~Torva() {
    delete preview;
}

// The preview is previewSize times the window; never less than one pixel a side.
void Torva::replacePreview(int width, int height) {
    // At the default previewSize of 0.4, a 600 x 450 window gets a 240 x 180 preview.
    int pw = std::max(1, static_cast<int>(width * previewSize));
    int ph = std::max(1, static_cast<int>(height * previewSize));
    delete preview;
    preview = newDensityImage(pw, ph, -1, -1, -1);
}

void Torva::placeSchema(int width, int height) {
    SchemaPlacement p = SchemaPlacement::of(width, height, closeEdge);
    schemaView = SchemaView(static_cast<float>(p.centerX), static_cast<float>(p.centerY), p.size);
}

void Torva::setCloseEdge(float value) {
    closeEdge = value;
    placeSchema(w(), h());
    // A running previewLoop holds a framing and sizes computed at its start, so it must end and
    // begin again.
    restartRequested = true;
}

void Torva::setPreviewSize(float value) {
    previewSize = value;
    placeSchema(w(), h());
    replacePreview(w(), h());
    restartRequested = true;
}

// A still rendering goes on at its own size in the new colour mode.
void Torva::setColorMode(bool on) {
    colorMode = on;
    rebuildImage();
    // The preview keeps its size, so the width and height held by a running previewLoop still fit
    // the new image.
    replacePreview(w(), h());
}

Fl_Menu_Bar* Torva::menuBar() const {
    Fl_Group* top = parent();
    if (!top || top->children() == 0)
        return nullptr;
    // Gives nullptr too when the first child is some other kind of widget.
    return dynamic_cast<Fl_Menu_Bar*>(top->child(0));
}

void Torva::syncWithSkeleton() {
    placeSchema(w(), h());
    Fl_Menu_Bar* bar = menuBar();
    if (!bar || !bar->menu())
        return;
    // Every radio item in the bar is taken for a system type, with its SystemType value as the
    // callback argument. A radio item with another meaning would have its mark changed here.
    for (int i = 0; i < bar->size(); ++i) {
        const Fl_Menu_Item& item = bar->menu()[i];
        if (!item.text || !(item.flags & FL_MENU_RADIO))
            continue;
        // The flags are rebuilt from nothing but the radio bit and the divider, which clears the
        // old mark; only the item of the current type gets it back.
        int flags = FL_MENU_RADIO | (item.flags & FL_MENU_DIVIDER);
        if (item.argument() == static_cast<long>(systemType))
            flags |= FL_MENU_VALUE;
        bar->mode(i, flags);
    }
}

void Torva::resize(int x, int y, int width, int height) {
    // Only a change of size goes further; a call with the same size rebuilds nothing.
    if (width == w() && height == h())
        return;
    // Images need at least one pixel a side. The new size is passed along as arguments because w()
    // and h() give the old one until the base class has resized.
    int iw = std::max(1, width), ih = std::max(1, height);
    setImage(iw, ih, -1, -1, -1);
    placeSchema(width, height);
    replacePreview(iw, ih);
    Fl_Double_Window::resize(x, y, width, height);
    restartRequested = true;
}

// The first drawing rebuilds the images for the window's real size and becomes the main loop.
// Later drawings come from the toolkit's double-buffered flush and draw into the buffer it
// prepared, so an exposed window is repainted with the schema and the preview.
void Torva::draw() {
    static bool first = true;
    if (first) {
        first = false;
        int width = w();
        // resize ignores an unchanged size, so the width goes one pixel off and back, 600 to 599
        // to 600, to force the rebuild. A width of 1 goes up to 2 instead of down to 0.
        resize(x(), y(), width > 1 ? width - 1 : width + 1, h());
        resize(x(), y(), width, h());
        showSurroundings();
        // Never returns. The code below runs only in later drawings, which are nested inside this
        // loop's event handling.
        mainLoop();
    }
    if (mode != editing)
        return;
    // The whole buffer, not only the exposed region the toolkit clips to: a swapped double
    // buffer puts all of it on the screen.
    fl_push_no_clip();
    // The preview goes on last, so it covers the schema lines that cross its corner.
    drawOverlay();
    preview->draw();
    fl_pop_clip();
}

// The toolkit is still inside its first flush, which the main loop never leaves: the menu bar
// and the toolbar are drawn by a nested flush before the loop starts.
void Torva::showSurroundings() {
    if (Fl_Window* top = top_window())
        top->redraw();
    Fl::flush();
}

// The loops draw straight into the window, so the toolkit's buffer never holds the current
// picture: in editing mode it is drawn again in full before the toolkit copies it out; the
// large image of the enlarged view or of a still rendering is drawn again directly; the other
// modes repaint at their next frame.
void Torva::flush() {
    if (mode == editing) {
        // Despite its name, clear_damage sets the damage bits to its argument. Marking everything
        // damaged makes the double window call draw() instead of only copying its old buffer.
        clear_damage(FL_DAMAGE_ALL);
        Fl_Double_Window::flush();
    } else if (mode == enlarged || isRenderingStill()) {
        // This drawing bypasses the toolkit's own flush, so the window has to be made current
        // first.
        make_current();
        image->draw();
        if (handler)
            handler->drawPaused(*this);
    }
}

int Torva::handle(int event) {
    return handler ? handler->handle(*this, event) : Fl_Double_Window::handle(event);
}

// Draws the frame of reference for the system type, centred on the schema's origin. For a linear
// system it is the unit square: with origin (375, 225) and scale 270, it starts at (240, 90) and
// is 270 pixels a side. For a sinusoidal one the side is pi units. The others get axes from -2 to
// 2 with ticks at -1 and 1.
void Torva::drawReferenceFigure() {
    const SchemaView& v = schemaView;
    switch (systemType) {
    case SystemType::linear:
        fl_rect(static_cast<int>(v.originX - 0.5f * v.scale),
                static_cast<int>(v.originY - 0.5f * v.scale), static_cast<int>(v.scale),
                static_cast<int>(v.scale));
        break;
    case SystemType::sinusoidal: {
        const float pi = std::numbers::pi_v<float>;
        const float half = pi / 2;
        int side = static_cast<int>(pi * v.scale);
        fl_rect(static_cast<int>(v.originX - half * v.scale),
                static_cast<int>(v.originY - half * v.scale), side, side);
        break;
    }
    default: {
        int ox = static_cast<int>(v.originX), oy = static_cast<int>(v.originY);
        int left = static_cast<int>(v.originX - 2 * v.scale);
        int right = static_cast<int>(v.originX + 2 * v.scale);
        int top = static_cast<int>(v.originY - 2 * v.scale);
        int bottom = static_cast<int>(v.originY + 2 * v.scale);
        fl_line(left, oy, right, oy);
        fl_line(ox, top, ox, bottom);
        for (float unit : {-1.0f, 1.0f}) {
            int tx = static_cast<int>(v.originX + unit * v.scale);
            int ty = static_cast<int>(v.originY + unit * v.scale);
            fl_line(tx, oy - 3, tx, oy + 3);
            fl_line(ox - 3, ty, ox + 3, ty);
        }
    }
    }
}

void Torva::drawOverlay() {
    const int width = w(), height = h();
    const int pw = preview->width, ph = preview->height;
    fl_color(ImageGray::blackBackground ? 45 : 50);
    // The two bands fill what lies below and to the right of the preview and leave its own pixels
    // alone. For a 240 x 180 preview they start at row 181 and column 241.
    fl_rectf(0, ph + 1, pw + 1, height - ph + 1);
    fl_rectf(pw + 1, 0, width - pw + 1, height);

    fl_line_style(FL_DASH);
    fl_color(FL_DARK3);
    drawReferenceFigure();
    fl_line_style(FL_SOLID);

    FltkSchemaPainter painter;
    skeleton.draw(painter, schemaView, rotDil);

    fl_color(ImageGray::blackBackground ? FL_GRAY : FL_BLACK);
    // The left and top edges fall outside the window; the visible ones run along column 240 and
    // row 180 for a 240 x 180 preview, just between the image and the bands.
    fl_rect(-1, -1, pw + 2, ph + 2);
    // Black reads on both greys of the overlay (contrast 7:1 on the darker one).
    fl_color(FL_BLACK);
    fl_font(FL_HELVETICA, 12);
    if (showDimension)
        fl_draw(dimensionText(*preview).c_str(), 2, height - 3);
    if (showCoordinates) {
        skeleton.selected().drawCoordinates(painter, 2, height - 90);
        skeleton.selected().drawGauge(painter, 2, height - 104);
    }
}

// A linear system shows its computed dimension, followed by the box estimate when there is one, as
// in "(box 1.52)". Other systems have only the estimate, and show "none" without it.
std::string Torva::dimensionText(Image& measured) const {
    std::optional<double> box = BoxDimension::estimate(measured);
    char boxText[32] = "";
    if (box)
        std::snprintf(boxText, sizeof boxText, "%.2f", *box);
    if (systemType != SystemType::linear)
        return _("Dim (box) = ") + std::string(box ? boxText : _("none"));
    std::string text = _("Dim = ") + numbers::fixed(skeleton.dimension());
    return box ? text + " (" + _("box") + " " + boxText + ")" : text;
}

// The dimension line again, its estimate from the preview drawn so far.
void Torva::redrawDimension() {
    std::string text = dimensionText(*preview);
    fl_font(FL_HELVETICA, 12);
    // fl_width measures in the current font, so the font is set first. The strip is at least as
    // wide as the preview and its frame, and wider when the text needs it.
    const int width = std::max(preview->width + 1, static_cast<int>(fl_width(text.c_str())) + 6);
    fl_color(ImageGray::blackBackground ? 45 : 50);
    fl_rectf(0, h() - 15, width, 15);
    fl_color(FL_BLACK);
    fl_draw(text.c_str(), 2, h() - 3);
}

void Torva::previewLoop() {
    const int width = preview->width, height = preview->height;
    Trace::event("restart");
    if (handler)
        handler->previewRestarted(*this);
    // The preview's share of the window area, 0.4 * 0.4 = 0.16 by default, scales both point
    // counts below.
    const float area = previewSize * previewSize;
    Framing framing = points.frame(skeleton, pointCount::scaled(pointsForFraming, area, 100));
    Projection projection(framing, width, height, skeleton, 1);
    const int batch = minimalBuiltPoints / 5;
    const int quota = pointCount::scaled(pointsPerFrame, area, batch);
    int built = 1;
    const unsigned long tMotion = milliseconds();
    unsigned long tFrame = tMotion;
    unsigned long tDimension = tMotion;
    make_current();
    drawOverlay();
    preview->clear();
    // Each round adds one batch of points, then decides whether to show the image: by elapsed time
    // when clockNumber is set, otherwise once enough points have been built since the last frame.
    while (mode == editing) {
        iterate(skeleton, projection, *preview, minimalBuiltPoints / 5);
        built += minimalBuiltPoints / 5;
        bool show = false;
        if (clockNumber) {
            if (milliseconds() - tFrame >= static_cast<unsigned long>(intervalFrame)) {
                tFrame = milliseconds();
                show = true;
            }
        } else {
            show = built >= quota;
        }
        if (show) {
            built = 0;
            // Event handling may have left another window current.
            make_current();
            preview->draw();
            if (showDimension && milliseconds() - tDimension >= dimensionInterval) {
                tDimension = milliseconds();
                redrawDimension();
            }
            Trace::event("frame");
        }
        // tMotion is not moved forward, so events are held back only for the first
        // intervalMotionDetection milliseconds of a run. This gives each restart some drawing time
        // during a drag; afterwards events are handled after every batch.
        if (milliseconds() - tMotion >= static_cast<unsigned long>(intervalMotionDetection)) {
            processPendingEvents();
            if (restartRequested)
                break;
        }
    }
    // Cleared on the way out, so that the request which ended this run does not also end the next
    // one.
    restartRequested = false;
}

void Torva::mainLoop() {
    for (;;) {
        // Other modes are left through events, which Fl::wait handles; it sleeps for at most a
        // tenth of a second at a time.
        while (mode != editing)
            Fl::wait(0.1);
        previewLoop();
    }
}

Parameters Torva::parameters() const {
    Parameters p;
    p.frameWidth = w();
    p.frameHeight = h();
    p.closeEdge = closeEdge;
    p.previewSize = previewSize;
    p.pointsForFraming = pointsForFraming;
    p.animationFraming = animationFraming;
    p.minimalBuiltPoints = minimalBuiltPoints;
    p.pointsPerFrame = pointsPerFrame;
    p.intervalFrame = intervalFrame;
    p.intervalMotionDetection = intervalMotionDetection;
    p.rotationShift = rotationShift;
    p.imageSavedWidth = imageSavedWidth;
    p.imageSavedHeight = imageSavedHeight;
    p.animationSavedWidth = animationSavedWidth;
    p.animationSavedHeight = animationSavedHeight;
    p.framesPerCycle = framesPerCycle;
    p.logProbaHitMax = probaTable.logProbaHitMax;
    p.clockNumber = clockNumber;
    p.blackBackground = ImageGray::blackBackground;
    p.transparency = ImageGray::transparencyName();
    p.trueDensity = trueDensity;
    return p;
}

// Joins three sections into one text; loadParameters hands that whole text to the reader of each
// section.
std::string Torva::parametersText(int level) const {
    return parameters().text(level) + systemText(level) + fastSave.snapshotText(level);
}

void Torva::applyParameters(const Parameters& p) {
    setCloseEdge(p.closeEdge);
    setPreviewSize(p.previewSize);
    pointsForFraming = p.pointsForFraming;
    animationFraming = p.animationFraming;
    minimalBuiltPoints = p.minimalBuiltPoints;
    pointsPerFrame = p.pointsPerFrame;
    intervalFrame = p.intervalFrame;
    intervalMotionDetection = p.intervalMotionDetection;
    rotationShift = p.rotationShift;
    imageSavedWidth = p.imageSavedWidth;
    imageSavedHeight = p.imageSavedHeight;
    animationSavedWidth = p.animationSavedWidth;
    animationSavedHeight = p.animationSavedHeight;
    framesPerCycle = p.framesPerCycle;
    probaTable.setLogProbaHitMax(p.logProbaHitMax);
    clockNumber = p.clockNumber;
    ImageGray::setBlackBackground(p.blackBackground);
    ImageGray::parseTransparency(p.transparency);
    trueDensity = p.trueDensity;
    // Both images are built again here, once the background, transparency and density settings are
    // in force.
    setImage(w(), h(), -1, -1, -1);
    replacePreview(w(), h());
}

std::vector<std::string> Torva::loadParameters(const std::string& text, bool* systemUsed) {
    Parameters read = Parameters::read(text, parameters());
    // The window keeps its present size: the frame size in the text is replaced before correction,
    // so it is neither applied nor reported.
    read.frameWidth = w();
    read.frameHeight = h();
    std::vector<std::string> correctedKeys;
    applyParameters(read.corrected(&correctedKeys));
    const bool used = readSystem(text);
    if (systemUsed)
        *systemUsed = used;
    fastSave.readSnapshot(text, &correctedKeys);
    // Comes after readSystem, since the radio marks in the menu depend on the system type it may
    // have changed.
    syncWithSkeleton();
    return correctedKeys;
}
