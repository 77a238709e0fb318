/*
 * Runs a list dialog to its end inside choose and returns the index picked. The callbacks share
 * one Answer on the stack of choose: they set its fields, and the loop there ends on done or when
 * the window is hidden.
 */
#include "FractintEntryChooser.h"

#include "Translate.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Return_Button.H>

namespace FractintEntryChooser {

namespace {
struct Answer {
    Fl_Hold_Browser* list = nullptr;
    int chosen = -1;
    bool done = false;
};

void take(Fl_Widget*, void* data) {
    auto* answer = static_cast<Answer*>(data);
    answer->chosen = answer->list->value() - 1;
    answer->done = true;
}

void cancel(Fl_Widget*, void* data) {
    static_cast<Answer*>(data)->done = true;
}

void listClicked(Fl_Widget* widget, void* data) {
    // The list calls back on a single click too, which must just mark the line.
    if (Fl::event_clicks() > 0 || Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)
        take(widget, data);
}
} // namespace

int choose(const std::vector<std::string>& names) {
    Answer answer;
    Fl_Double_Window window(320, 260, _("Fractint Entries"));
    answer.list = new Fl_Hold_Browser(10, 10, 300, 200);
    for (const std::string& name : names)
        answer.list->add(name.c_str());
    // Marks the first name, so that Enter works at once.
    answer.list->value(1);
    answer.list->when(FL_WHEN_RELEASE_ALWAYS | FL_WHEN_ENTER_KEY_ALWAYS);
    answer.list->callback(listClicked, &answer);
    Fl_Button* no = new Fl_Button(130, 222, 85, 28, _("Cancel"));
    no->callback(cancel, &answer);
    no->shortcut(FL_Escape);
    Fl_Return_Button* ok = new Fl_Return_Button(225, 222, 85, 28, _("OK"));
    ok->callback(take, &answer);
    // Closing the window by its frame counts as Cancel.
    window.callback(cancel, &answer);
    window.end();
    window.set_modal();
    window.show();
    answer.list->take_focus();
    while (!answer.done && window.shown())
        Fl::wait();
    window.hide();
    return answer.chosen;
}

} // namespace FractintEntryChooser
