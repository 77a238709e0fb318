/*
 * Callbacks that select, exchange and reshape the functions of the main window's skeleton. Moving
 * the selection only requests a restart, while edits go through RunRules, which also records an
 * undo step. Cut, paste and reshape return to editing, and a change of system type keeps the
 * enlarged view if it is open.
 */
#include "FunctionCommands.h"

#include "Alert.h"
#include "CoefficientsWindow.h"
#include "FormulasEditor.h"
#include "Globals.h"
#include "RunRules.h"
#include "SkeletonClipboard.h"
#include "SlotStep.h"
#include "Torva.h"
#include "Translate.h"

#include <cstdint>

void FunctionCommands::previous(Fl_Widget*, void*) {
    Skeleton& skeleton = mainWindow->skeleton;
    skeleton.selectedFunction = SlotStep::previous(skeleton.selectedFunction, skeleton.nb);
    mainWindow->restartRequested = true;
}

void FunctionCommands::next(Fl_Widget*, void*) {
    Skeleton& skeleton = mainWindow->skeleton;
    skeleton.selectedFunction = SlotStep::next(skeleton.selectedFunction, skeleton.nb);
    mainWindow->restartRequested = true;
}

void FunctionCommands::cut(Fl_Widget*, void*) {
    Torva& window = *mainWindow;
    // The helper refuses to remove the last function and returns false. The reset below runs in
    // either case, so a refused cut also leads back to editing.
    if (!SkeletonClipboard::cut(window.skeleton, window.clipboard))
        Alert::show("%s", _("Can not remove this function.\n"
                            "The system must contain 1 function at least."));
    RunRules::reset(window);
}

void FunctionCommands::copy(Fl_Widget*, void*) {
    // Only the clipboard changes, so no undo step and no restart are needed.
    mainWindow->clipboard = mainWindow->skeleton.selected();
}

void FunctionCommands::paste(Fl_Widget*, void*) {
    Torva& window = *mainWindow;
    if (!SkeletonClipboard::paste(window.skeleton, window.clipboard))
        Alert::show(_("Can not paste this function.\nThe number of functions can not exceed %d."),
                    SkeletonClipboard::maximumMaps);
    RunRules::reset(window);
}

void FunctionCommands::reshape(Fl_Widget*, void*) {
    mainWindow->skeleton.reshapeSelected();
    RunRules::reset(*mainWindow);
}

// The :: in the body names the global variable, which this method's own name would otherwise hide.
// The user-data pointer holds the enumerator's value.
void FunctionCommands::systemType(Fl_Widget*, void* data) {
    ::systemType = static_cast<SystemType>(reinterpret_cast<std::intptr_t>(data));
    mainWindow->syncWithSkeleton();
    RunRules::resume(*mainWindow);
}

void FunctionCommands::editFormulas(Fl_Widget*, void*) {
    FormulasEditor::open(*mainWindow);
}

void FunctionCommands::editCoefficients(Fl_Widget*, void*) {
    CoefficientsWindow::open(*mainWindow);
}
