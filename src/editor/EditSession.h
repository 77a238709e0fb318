#pragma once

#include "EditHistory.h"

#include <map>
#include <string>

class Torva;

// The editing session of the main window: the undo history, the document (the skeleton file
// last opened or saved, and the state it holds) shown in the window's title, and the folder
// each kind of file was last chosen in.
class EditSession {
public:
    static EditSession& instance();

    // The session begins with the window's skeleton, read from path (empty when none).
    void start(Torva& window, const std::string& path);
    // Closes a step when the skeleton changed since the last one (see EditHistory::record);
    // the first call starts the session when start was not called.
    void record(Torva& window);
    // Records unless a drag or a rotation key is in progress: called whenever the preview
    // restarts, so that changes made outside the commands (an animation, the demo, a
    // parameter file) become steps too.
    void recordWhenIdle(Torva& window);
    void undo(Torva& window);
    void redo(Torva& window);

    // The skeleton now in force is the file's.
    void opened(Torva& window, const std::string& path);
    void saved(Torva& window, const std::string& path);
    // The skeleton came from elsewhere (an import): the document has no file any more.
    void detached(Torva& window);
    const std::string& path() const { return documentPath; }
    bool modified(const Torva& window) const;

    // The name a chooser for files of kind proposes: pattern in the folder last used for it.
    std::string proposal(const std::string& kind, const std::string& pattern) const;
    void used(const std::string& kind, const std::string& file);

    // Title of the top-level window and the Undo and Redo items' states.
    void refresh(Torva& window);

private:
    void restore(Torva& window, const EditState& state);

    EditHistory history;
    bool started = false;
    std::string documentPath;
    EditState documentState;
    std::map<std::string, std::string> folders;
    std::string shownTitle;
};
