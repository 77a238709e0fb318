#include "Torva.h"

#include "Image.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <ctime>

// The main window as the host of its engine's loops.

int Torva::drawingWidth() const {
    return w();
}

int Torva::drawingHeight() const {
    return h();
}

unsigned long Torva::processorMilliseconds() const {
    return static_cast<unsigned long>(clock()) / (CLOCKS_PER_SEC / 1000);
}

void Torva::drawImage(Image& target) {
    make_current();
    target.draw();
}

// Fl::ready() looks at the connection's socket only; the X library may already have read the
// events (it reads while it writes large images), so its own queue is asked as well.
bool Torva::eventsPending() {
    return (fl_display && XEventsQueued(fl_display, QueuedAfterReading) > 0) || Fl::ready();
}

void Torva::handleEvents() {
    Fl::check();
}
