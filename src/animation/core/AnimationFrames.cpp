/*
 * Manages the list of frame images that an animation fills and shows. The engine's mode decides
 * the frame size, so it must be set before frames are appended. An animation clears the list,
 * appends its images, then calls calculate for each in turn and asks goesOn after each, because
 * handling events may stop it or replace its frames.
 */
#include "AnimationFrames.h"

#include "AnimationViews.h"
#include "Engine.h"
#include "FrameList.h"
#include "Image.h"

bool AnimationFrames::running(int mode) {
    return mode == Engine::animation || mode == Engine::demo || mode == Engine::renderingMng;
}

bool AnimationFrames::goesOn(const Engine& engine, int count) {
    // The size comparison notices a list refilled with another number of frames; it also protects
    // the index the caller uses next.
    return running(engine.mode) && engine.images.size() == static_cast<std::size_t>(count);
}

int AnimationFrames::width(const Engine& engine) {
    return engine.mode == Engine::renderingMng ? engine.animationSavedWidth : engine.w();
}

int AnimationFrames::height(const Engine& engine) {
    return engine.mode == Engine::renderingMng ? engine.animationSavedHeight : engine.h();
}

void AnimationFrames::replace(Engine& engine, int count) {
    clear(engine);
    for (int i = 0; i < count; ++i)
        append(engine);
}

void AnimationFrames::clear(Engine& engine) {
    FrameList::clear(engine.images);
}

void AnimationFrames::append(Engine& engine) {
    engine.images.push_back(
        engine.newDensityImage(width(engine), height(engine), engine.w(), engine.h(), -1));
}

void AnimationFrames::show(Engine& engine, Image& frame) {
    engine.host.drawImage(frame);
    engine.processPendingEvents();
}

void AnimationFrames::calculate(Engine& engine, Skeleton& skeleton, Projection& projection,
                                int index, unsigned long& clockStart) {
    // index must lie within the current list, which is why callers check goesOn between frames.
    Image& frame = *engine.images[index];
    // An MNG rendering is not watched frame by frame: its frames use every core.
    if (engine.clockNumber && engine.mode == Engine::renderingMng && engine.frameWorkers > 1 &&
        FrameWorkers::suitable(frame, engine.currentSettings().system.type)) {
        engine.calculateFrameOnWorkers(skeleton, projection, frame);
        // The workers are not given clockStart, so it is reset here for a later frame that is
        // timed by the clock.
        clockStart = engine.milliseconds();
    } else if (engine.clockNumber) {
        engine.calculateFrameByClock(skeleton, projection, frame, clockStart);
    } else {
        engine.calculateFrameByCount(skeleton, projection, frame, engine.pointsPerFrame);
    }
}

int AnimationFrames::framingPoints(const Engine& engine) {
    return AnimationViews::framingPoints(engine.pointsForFraming, engine.animationFraming);
}
