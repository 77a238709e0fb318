#pragma once

class Engine;
class Image;
class Projection;
class Skeleton;

// What the three animations share: the modes they run in, the size of their frames (the
// animation size when rendering for a file, else the window's), and the frame images in the
// engine's list, each shown centred in a view of the window's size.
class AnimationFrames {
public:
    // An animation plays (2), runs in the demo (3) or renders an MNG file (9).
    static bool running(int mode);
    // Whether an animation of count frames goes on after the events of a frame were handled:
    // it runs still, and no other animation started meanwhile replaced its frames.
    static bool goesOn(const Engine& engine, int count);
    static int width(const Engine& engine);
    static int height(const Engine& engine);
    // Deletes the engine's frames, then appends count new frame images of the animation size.
    static void replace(Engine& engine, int count);
    static void clear(Engine& engine);
    static void append(Engine& engine);
    // Draws a frame into the window and lets the toolkit handle its pending events.
    static void show(Engine& engine, Image& frame);
    // Adds one displayed frame's points of skeleton to frame number index, limited by time or
    // by count as the engine's settings say, draws it and handles pending events.
    static void calculate(Engine& engine, Skeleton& skeleton, Projection& projection, int index,
                          unsigned long& clockStart);
    // The points of one framing of the rotation or transition: pointsForFraming x
    // animationFraming, truncated.
    static int framingPoints(const Engine& engine);
};
