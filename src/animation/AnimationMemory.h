#pragma once

class Torva;

// The memory check the animation commands, the MNG renderings and the demo make before an
// animation allocates its frames.
class AnimationMemory {
public:
    // True, after an alert, when the frames of an animation of the kind would exceed the frame
    // budget: at the animation size with the transition's copies when forFile, else at the
    // window's size. The window then returns to editing and the preview restarts; nothing else
    // changes.
    static bool refuses(Torva& window, int kind, bool forFile);
};
