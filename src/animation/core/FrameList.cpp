/*
 * Frees or mirrors a list that owns its images through raw pointers.
 */
#include "FrameList.h"

#include "Image.h"

void FrameList::clear(std::vector<Image*>& frames) {
    for (Image* frame : frames)
        delete frame;
    frames.clear();
}

void FrameList::appendReversedCopies(std::vector<Image*>& frames) {
    const std::size_t n = frames.size();
    frames.reserve(2 * n);
    // The count is fixed beforehand, so A B C becomes A B C C B A.
    for (std::size_t i = n; i-- > 0;) {
        frames[i]->updateLevels();
        frames.push_back(new Image(*frames[i]));
    }
}
