#include "SchemaEditor.h"

#include "DragGesture.h"
#include "EditSession.h"
#include "Image.h"
#include "SlotStep.h"
#include "Torva.h"
#include "Trace.h"
#include "Translate.h"
#include "commands/FileCommands.h"
#include "commands/RunRules.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/fl_draw.H>

#include <cctype>
#include <string>

namespace {
// "rendered <points> points, drawing <ms> of <ms> ms": what a still rendering did with its time.
void traceRendering(const Torva& window) {
    if (!Trace::enabled())
        return;
    const std::string what =
        "rendered " + std::to_string(window.framePoints) + " points, drawing " +
        std::to_string(static_cast<long long>(window.drawingSeconds * 1000)) + " of " +
        std::to_string(static_cast<long long>((Engine::seconds() - window.calculationStart) * 1000)) +
        " ms";
    Trace::event(what.c_str());
}

char swappedCase(char letter) {
    const auto c = static_cast<unsigned char>(letter);
    return static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
}
} // namespace

bool SchemaEditor::paused = false;
SchemaEditor::Drag SchemaEditor::current;

bool SchemaEditor::gestureInProgress() {
    return current.active || Fl::get_key(FL_Up) || Fl::get_key(FL_Down);
}

int SchemaEditor::handle(Torva& window, int event) {
    switch (event) {
    case FL_SHORTCUT:
        shortcut(window);
        return 1;
    case FL_ENTER: // taken, so that the toolkit reports the pointer's motions over the window
        return 1;
    case FL_MOVE:
        window.restartRequested = true;
        return 1;
    case FL_NO_EVENT:
        drawForNoEvent(window);
        return 0;
    case FL_FOCUS:
    case FL_UNFOCUS:
        return 1;
    }
    if (window.mode == Engine::editing)
        return editing(window, event);
    if (event == FL_KEYBOARD)
        return longRunningKey(window, Fl::event_key());
    return 0;
}

// The menu bar picks an item by its shortcut or opens a menu by its access letter. Every shortcut
// counts as used (an unused Escape would close the window), so the second try the toolkit makes
// with the letter's case swapped (Alt+f for "&File") is made here.
void SchemaEditor::shortcut(Torva& window) {
    Fl_Menu_Bar* bar = window.menuBar();
    if (!bar || bar->handle(FL_SHORTCUT))
        return;
    if (Fl::event_key() == 'y' && (Fl::event_state() & FL_CTRL)) {
        EditSession::instance().redo(window);
        return;
    }
    if (Fl::event_length() != 1 || !std::isalpha(static_cast<unsigned char>(Fl::e_text[0])))
        return;
    const char typed = Fl::e_text[0];
    Fl::e_text[0] = swappedCase(typed);
    bar->handle(FL_SHORTCUT);
    Fl::e_text[0] = typed;
}

void SchemaEditor::drawForNoEvent(Torva& window) {
    int mode = window.mode;
    if (mode == Engine::editing) {
        window.make_current();
        window.drawOverlay();
        window.preview->draw();
        return;
    }
    bool smaller = false;
    if (window.isRenderingStill())
        smaller = window.imageSavedWidth < window.w() || window.imageSavedHeight < window.h();
    else if (mode == Engine::renderingMng)
        smaller =
            window.animationSavedWidth < window.w() || window.animationSavedHeight < window.h();
    if (smaller) {
        window.make_current();
        fl_color(FL_DARK3);
        fl_rectf(0, 0, window.w(), window.h());
    }
}

int SchemaEditor::editing(Torva& window, int event) {
    switch (event) {
    case FL_PUSH:
        EditSession::instance().record(window);
        if (DragGesture::leftAlone(Fl::event_state(), window.rotDil)) {
            window.dragAnchorX = window.schemaView.skeletonX(Fl::event_x());
            window.dragAnchorY = window.schemaView.skeletonY(Fl::event_y());
        }
        current = {true, DragGesture::button(Fl::event_key(), Fl::event_state()),
                   DragGesture::leftAlone(Fl::event_state(), window.rotDil), Fl::event_x(),
                   Fl::event_y()};
        return 1;
    case FL_DRAG:
        current.button = DragGesture::button(Fl::event_key(), Fl::event_state());
        current.relative = DragGesture::leftAlone(Fl::event_state(), window.rotDil);
        return drag(window, Fl::event_x(), Fl::event_y());
    case FL_RELEASE:
        return release(window);
    case FL_KEYBOARD:
        return editingKey(window, Fl::event_key());
    case FL_KEYUP:
        if (Fl::event_key() != FL_Up && Fl::event_key() != FL_Down)
            return 0;
        EditSession::instance().record(window);
        return 1;
    default:
        return 0;
    }
}

int SchemaEditor::drag(Torva& window, int px, int py) {
    Trace::event("drag");
    current.lastX = px;
    current.lastY = py;
    float x = window.schemaView.skeletonX(px);
    float y = window.schemaView.skeletonY(py);
    if (current.relative) {
        window.skeleton.editSelected(x - window.dragAnchorX, y - window.dragAnchorY, current.button,
                                     window.rotDil);
        window.dragAnchorX = x;
        window.dragAnchorY = y;
    } else {
        window.skeleton.editSelected(x, y, current.button, window.rotDil);
    }
    window.restartRequested = true;
    return 1;
}

// The toolkit hands on the pointer motions of a batch of events as one, after the batch: the
// last motion of a quick drag can come after its release. The drag is finished at the release
// position so that the frame ends where the pointer let go.
int SchemaEditor::release(Torva& window) {
    if (!current.active)
        return 0;
    if (!(Fl::event_state() & (FL_BUTTON1 | FL_BUTTON2 | FL_BUTTON3)))
        current.active = false;
    int used = 0;
    if (Fl::event_x() != current.lastX || Fl::event_y() != current.lastY)
        used = drag(window, Fl::event_x(), Fl::event_y());
    if (!current.active)
        EditSession::instance().record(window);
    return used;
}

int SchemaEditor::editingKey(Torva& window, int key) {
    Skeleton& skeleton = window.skeleton;
    switch (key) {
    case FL_Left:
    case FL_Right:
        skeleton.selectedFunction = key == FL_Left
                                        ? SlotStep::previous(skeleton.selectedFunction, skeleton.nb)
                                        : SlotStep::next(skeleton.selectedFunction, skeleton.nb);
        EditSession::instance().record(window);
        window.make_current();
        window.drawOverlay();
        return 1;
    case FL_Up:
    case FL_Down:
        window.make_current();
        window.preview->draw();
        if (Fl::get_key(key)) {
            skeleton.rotateSelected(key == FL_Down ? window.rotationShift : -window.rotationShift);
            window.restartRequested = true;
        }
        return 1;
    case 'b':
        RunRules::enlarge(window);
        return 1;
    default:
        return 0;
    }
}

int SchemaEditor::longRunningKey(Torva& window, int key) {
    const int mode = window.mode;
    switch (key) {
    case FL_Escape:
        if (mode == Engine::calibration) {
            window.setImage(window.w(), window.h(), -1, -1, -1);
            window.mode = Engine::editing;
            window.restartRequested = true;
        } else if (paused) {
            paused = false;
        } else {
            pause(window);
        }
        return 1;
    case ' ':
    case 'b':
        if (mode == Engine::calibration)
            return 1;
        if (window.isRenderingStill()) {
            traceRendering(window);
            FileCommands::saveRendered(mode, window.skeleton.toText(0, false));
        }
        window.mode = Engine::editing;
        window.restartRequested = true;
        return 1;
    case FL_Up:
        window.image->moveView(0, 20);
        return 1;
    case FL_Down:
        window.image->moveView(0, -20);
        return 1;
    case FL_Left:
        window.image->moveView(20, 0);
        return 1;
    case FL_Right:
        window.image->moveView(-20, 0);
        return 1;
    default:
        return 0;
    }
}

// On a dark box of its own: it stays legible over a bright attractor, and the box is what the
// end of the pause paints over.
void SchemaEditor::drawPauseText(Torva& window) {
    fl_font(FL_HELVETICA, 12);
    const char* text = _("press ESC to continue");
    const PauseBox box = pauseBox(window, text);
    fl_color(FL_BLACK);
    fl_rectf(box.x, box.y, box.width, box.height);
    fl_color(FL_YELLOW);
    fl_draw(text, 1, window.h() - 4);
}

SchemaEditor::PauseBox SchemaEditor::pauseBox(const Torva& window, const char* text) {
    const int top = window.h() - 4 - fl_height() + fl_descent();
    return {0, top - 1, static_cast<int>(fl_width(text)) + 3, window.h() - top + 1};
}

// The picture of the paused mode goes on where the text was: the window's background of the
// renderings smaller than the window, and the large image of the enlarged view or a still
// rendering drawn again; an animation covers it with its next frame.
void SchemaEditor::erasePauseText(Torva& window) {
    window.make_current();
    fl_font(FL_HELVETICA, 12);
    const PauseBox box = pauseBox(window, _("press ESC to continue"));
    fl_color(FL_DARK3);
    fl_rectf(box.x, box.y, box.width, box.height);
    if (window.mode == Engine::enlarged || window.isRenderingStill())
        window.image->draw();
}

// Holds the running calculation until a second Escape clears the pause or the paused mode is
// left (no Escape would reach the pause then); the toolkit keeps handling events (without
// spinning) meanwhile.
void SchemaEditor::pause(Torva& window) {
    const int pausedMode = window.mode;
    paused = true;
    window.make_current();
    drawPauseText(window);
    while (paused && window.mode == pausedMode)
        Fl::wait(0.1);
    paused = false;
    if (window.mode == pausedMode)
        erasePauseText(window);
}
