/*
 * Callbacks that replace, store and recall the skeleton and switch what is displayed with it.
 * Those that change the skeleton end in RunRules, so that the change is recorded for undo, while
 * storing and the display switches only request a restart. A new skeleton returns to editing; a
 * random or recalled one keeps the enlarged view.
 */
#include "SkeletonCommands.h"

#include "Alert.h"
#include "EditSession.h"
#include "FunctionCountQuestion.h"
#include "Globals.h"
#include "RunRules.h"
#include "Torva.h"
#include "Translate.h"

#include <cstdint>
#include <string>

namespace {
FunctionCountQuestion functionCount;

// The number is stored in the pointer's own bits and must not be dereferenced.
int memoryNumber(void* data) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(data));
}

// Memory 1 and 2 belong to the engine (the transition animation runs between them), 3 and 4 to
// the main window.
Skeleton& memory(Torva& window, int k) {
    // Returns a reference to the window's own member, so inMemory can assign through it. Any
    // number other than 1 to 3 selects memory 4.
    switch (k) {
    case 1:
        return window.memory1;
    case 2:
        return window.memory2;
    case 3:
        return window.memory3;
    default:
        return window.memory4;
    }
}
} // namespace

void SkeletonCommands::newSkeleton(Fl_Widget*, void*) {
    std::string proposal = functionCount.proposal();
    const char* answer = Alert::input(_("Number of functions (1->%d) ?"), proposal.c_str(),
                                      FunctionCountQuestion::maximum);
    if (!answer)
        return;
    int count = 0;
    // The count is used only when answer() accepts the text; otherwise the current skeleton stays.
    if (!functionCount.answer(answer, count)) {
        Alert::show(_("The number of functions must be between 1 and %d"),
                    FunctionCountQuestion::maximum);
        return;
    }
    Torva& window = *mainWindow;
    window.skeleton = Skeleton(count);
    // Detached first, because reset() then records the window's state in the same session.
    EditSession::instance().detached(window);
    RunRules::reset(window);
}

void SkeletonCommands::random(Fl_Widget*, void*) {
    Torva& window = *mainWindow;
    window.skeleton.randomize();
    RunRules::resume(window);
}

// In the enlarged view the schema is hidden: when the dimension is switched on there, the
// estimate measured on the enlarged image is told in a message.
void SkeletonCommands::dimension(Fl_Widget*, void*) {
    Torva& window = *mainWindow;
    window.showDimension = !window.showDimension;
    window.restartRequested = true;
    // The image pointer is tested last because it is dereferenced in the next statement.
    if (window.showDimension && window.mode == Engine::enlarged && window.image)
        Alert::message("%s", window.dimensionText(*window.image).c_str());
}

void SkeletonCommands::coordinates(Fl_Widget*, void*) {
    mainWindow->showCoordinates = !mainWindow->showCoordinates;
    mainWindow->restartRequested = true;
}

void SkeletonCommands::outMemory(Fl_Widget*, void* data) {
    Torva& window = *mainWindow;
    window.skeleton = memory(window, memoryNumber(data));
    RunRules::resume(window);
}

void SkeletonCommands::inMemory(Fl_Widget*, void* data) {
    Torva& window = *mainWindow;
    // The skeleton itself does not change, so nothing is recorded for undo.
    memory(window, memoryNumber(data)) = window.skeleton;
    window.restartRequested = true;
}
