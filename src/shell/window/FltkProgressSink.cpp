#include "FltkProgressSink.h"

#include "Translate.h"

#include <FL/Fl.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Window.H>

namespace {
// The titles the image writers pass, untranslated, listed here for the message catalogue.
[[maybe_unused]] const char* const writerTitles[] = {N_("Saving PNG file"), N_("Saving BMP file"),
                                                     N_("Saving MNG file")};
// While a file is written the progress window hands control to the toolkit, to draw. The keys
// and clicks that come meanwhile would run commands that change the frames, the image or the
// mode under the writer (or open a second file chooser): they are dropped, and the write goes
// on undisturbed.
int dropInput(int event, Fl_Window* window) {
    switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOUSEWHEEL:
    case FL_KEYBOARD:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_PASTE:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
        return 1;
    default:
        return Fl::handle_(event, window);
    }
}
} // namespace

FltkProgressSink::~FltkProgressSink() {
    end();
}

void FltkProgressSink::begin(const std::string& title, int maximum) {
    end();
    title_ = _(title.c_str());
    Fl_Group::current(nullptr);
    window_ = new Fl_Window(250, 50, title_.c_str());
    bar_ = new Fl_Progress(10, 10, 230, 30);
    bar_->minimum(0);
    bar_->maximum(static_cast<float>(maximum));
    window_->end();
    window_->show();
    dispatchBefore_ = Fl::event_dispatch();
    Fl::event_dispatch(dropInput);
}

void FltkProgressSink::set(int value) {
    if (!bar_)
        return;
    bar_->value(static_cast<float>(value));
    bar_->redraw();
    Fl::check();
}

void FltkProgressSink::end() {
    if (!window_)
        return;
    Fl::event_dispatch(dispatchBefore_);
    window_->hide();
    delete window_;
    window_ = nullptr;
    bar_ = nullptr;
}
