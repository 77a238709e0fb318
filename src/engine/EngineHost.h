#pragma once

class Image;

// What the engine's loops ask of the window they run in: its size, the clock, drawing an image
// and handing control to the toolkit when it has events. The main window is the host of the
// program; the unit tests drive the loops through a host of their own.
class EngineHost {
public:
    virtual ~EngineHost() = default;

    // The size of the window's drawing area in pixels.
    virtual int drawingWidth() const = 0;
    virtual int drawingHeight() const = 0;
    // Processor time in milliseconds, the clock of every interval of the loops.
    virtual unsigned long processorMilliseconds() const = 0;
    // Draws the image (its view) into the window.
    virtual void drawImage(Image& image) = 0;
    // Whether the toolkit has events waiting.
    virtual bool eventsPending() = 0;
    // Lets the toolkit handle its waiting events; the commands they run may change the mode.
    virtual void handleEvents() = 0;
};
