#pragma once

class Torva;

// Function > Edit Coefficients: a small window, beside the schema, with the six coefficients of
// the selected map (or of the general frame) as inputs. Enter or leaving a field applies it as
// one undo step; a text that is not a finite number is refused and the old value shown again.
// The fields follow the selection, the drags and the undo steps.
namespace CoefficientsWindow {

void open(Torva& main);
// Shows the selected map's coefficients, if the window is shown; a field being typed in keeps
// its text.
void follow(Torva& main);

} // namespace CoefficientsWindow
