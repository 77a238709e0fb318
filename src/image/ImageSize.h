#pragma once

// The largest width or height of an image the program calculates or saves: the parameter
// file, the fast save, the parameters dialog and torva-render's options all take 1..this.
inline constexpr int maxImageSide = 15000;
