#include "FltkProgressSink.h"

#include "Translate.h"

#include <FL/Fl.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Window.H>

namespace {
// The titles the image writers pass, untranslated, listed here for the message catalogue.
[[maybe_unused]] const char* const writerTitles[] = {N_("Saving PNG file"), N_("Saving BMP file"),
                                                     N_("Saving MNG file")};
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
    window_->hide();
    delete window_;
    window_ = nullptr;
    bar_ = nullptr;
}
