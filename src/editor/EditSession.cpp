/*
 * Passes snapshots of the window's skeleton to the undo history and copies recorded ones back on
 * undo and redo. A further snapshot, documentState, is compared with the current skeleton to tell
 * whether the document is modified. start, record and restore call refresh, which brings the
 * title, the menu items and the coefficient fields up to date.
 */
#include "EditSession.h"

#include "CoefficientsWindow.h"
#include "DocumentName.h"
#include "SchemaEditor.h"
#include "Torva.h"
#include "Trace.h"
#include "Translate.h"
#include "commands/EditCommands.h"
#include "commands/RunRules.h"

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <string>

namespace {
// The item is found by its callback, so its place and translated text in the menu do not matter.
// find_item returns a const pointer, hence the cast.
void enable(Fl_Menu_Bar* bar, Fl_Callback* command, bool on) {
    if (!bar)
        return;
    auto* item = const_cast<Fl_Menu_Item*>(bar->find_item(command));
    if (!item)
        return;
    if (on)
        item->activate();
    else
        item->deactivate();
}
} // namespace

EditSession& EditSession::instance() {
    // Built at the first call, not at program start, because the history's constructor reads the
    // global systemFormulas, which must exist by then.
    static EditSession session;
    return session;
}

void EditSession::start(Torva& window, const std::string& path) {
    EditState now = EditState::of(window.skeleton);
    history.start(now);
    documentState = now;
    documentPath = path;
    started = true;
    refresh(window);
}

void EditSession::record(Torva& window) {
    // The first state has none before it to go back to, so it begins the history instead of
    // closing a step.
    if (!started) {
        start(window, "");
        return;
    }
    if (history.record(EditState::of(window.skeleton)))
        Trace::event(("step " + std::to_string(history.undoCount())).c_str());
    refresh(window);
}

void EditSession::recordWhenIdle(Torva& window) {
    // Recording in the middle of a drag would split it into several steps; the coefficient fields
    // follow it all the same.
    if (!SchemaEditor::gestureInProgress())
        record(window);
    CoefficientsWindow::follow(window);
}

void EditSession::restore(Torva& window, const EditState& state) {
    // state refers to the history's own recorded state, so it is copied out before the calls below
    // can lead to another record.
    state.restore(window.skeleton);
    window.syncWithSkeleton();
    refresh(window);
    RunRules::resume(window);
}

void EditSession::undo(Torva& window) {
    if (!started)
        start(window, "");
    if (const EditState* state = history.undo(EditState::of(window.skeleton))) {
        Trace::event("undo");
        restore(window, *state);
    }
}

void EditSession::redo(Torva& window) {
    if (!started)
        start(window, "");
    if (const EditState* state = history.redo(EditState::of(window.skeleton))) {
        Trace::event("redo");
        restore(window, *state);
    }
}

void EditSession::opened(Torva& window, const std::string& path) {
    saved(window, path);
}

void EditSession::saved(Torva& window, const std::string& path) {
    documentPath = path;
    documentState = EditState::of(window.skeleton);
    used("skeleton", path);
    record(window);
}

void EditSession::detached(Torva& window) {
    documentPath.clear();
    // sameContent compares the map counts, so a document state with 0 maps differs from a skeleton
    // that has some.
    documentState.skeleton.nb = 0;
    record(window);
}

bool EditSession::modified(const Torva& window) const {
    return !EditState::of(window.skeleton).sameContent(documentState);
}

std::string EditSession::proposal(const std::string& kind, const std::string& pattern) const {
    auto found = folders.find(kind);
    return DocumentName::proposal("", found == folders.end() ? "" : found->second, pattern);
}

void EditSession::used(const std::string& kind, const std::string& file) {
    std::string folder = DocumentName::folderOf(file);
    // A file named without a slash tells no folder, and the one remembered stays.
    if (!folder.empty())
        folders[kind] = folder;
}

void EditSession::refresh(Torva& window) {
    CoefficientsWindow::follow(window);
    enable(window.menuBar(), EditCommands::undo, history.undoCount() > 0);
    enable(window.menuBar(), EditCommands::redo, history.redoCount() > 0);
    std::string title = DocumentName::title(documentPath, modified(window), _("untitled"));
    Fl_Window* top = window.top_window();
    // When window is itself the top-level one, or has none, shownTitle stays as it was and a later
    // refresh tries again.
    if (top && top != &window && title != shownTitle) {
        shownTitle = title;
        top->copy_label(title.c_str());
    }
}
