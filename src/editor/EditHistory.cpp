/*
 * Keeps two stacks around last, the state in force: undo and redo push last onto one and take the
 * new last from the other. Both record current first, so a change not yet recorded becomes a step
 * before anything is taken back.
 */
#include "EditHistory.h"

#include <algorithm>

EditHistory::EditHistory(std::size_t depth) : depth(std::max<std::size_t>(depth, 1)) {
    last = EditState::of(Skeleton("dragon"));
}

void EditHistory::start(const EditState& state) {
    undos.clear();
    redos.clear();
    last = state;
}

bool EditHistory::record(const EditState& state) {
    if (state.sameContent(last)) {
        last.skeleton.selectedFunction = state.skeleton.selectedFunction;
        return false;
    }
    undos.push_back(std::move(last));
    if (undos.size() > depth)
        undos.pop_front();
    redos.clear();
    last = state;
    return true;
}

const EditState* EditHistory::undo(const EditState& current) {
    record(current);
    if (undos.empty())
        return nullptr;
    redos.push_back(std::move(last));
    last = std::move(undos.back());
    undos.pop_back();
    // Points into the history, so the caller must use it before the next call that changes last.
    return &last;
}

const EditState* EditHistory::redo(const EditState& current) {
    record(current);
    if (redos.empty())
        return nullptr;
    undos.push_back(std::move(last));
    last = std::move(redos.back());
    redos.pop_back();
    return &last;
}
