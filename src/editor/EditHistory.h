#pragma once

#include "EditState.h"

#include <cstddef>
#include <deque>

// The undo and redo steps of an editing session. The history holds the state last recorded;
// record closes a step when the state has changed since (a whole drag or a run of rotation
// keys is recorded once, at its end, and is therefore one step). A change of the selection
// alone is no step: it is only remembered, so that an undo selects what was selected then.
class EditHistory {
public:
    static constexpr std::size_t defaultDepth = 200;

    explicit EditHistory(std::size_t depth = defaultDepth);

    // Forgets every step; state becomes the recorded one.
    void start(const EditState& state);
    // True when state differs from the recorded one: the recorded one becomes an undo step,
    // state the recorded one, and the redo steps are dropped.
    bool record(const EditState& state);
    // The state to go back to, after current was recorded; nullptr when there is none.
    const EditState* undo(const EditState& current);
    // The state an undo left, after current was recorded; nullptr when there is none (also
    // after a new step dropped the redo steps).
    const EditState* redo(const EditState& current);

    std::size_t undoCount() const { return undos.size(); }
    std::size_t redoCount() const { return redos.size(); }
    const EditState& recorded() const { return last; }

private:
    std::size_t depth;
    std::deque<EditState> undos;
    std::deque<EditState> redos;
    EditState last;
};
