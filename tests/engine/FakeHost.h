#pragma once

#include "Engine.h"
#include "EngineHost.h"

#include <functional>
#include <vector>

// A window for the engine's loops without a toolkit: a fixed size, a clock that advances a
// fixed step at every reading, and a record of the images drawn. Once eventsAfter images were
// drawn, events are pending; handling them runs onEvents (by default: back to editing, as the
// Stop command does).
class FakeHost : public EngineHost {
public:
    int width, height;
    unsigned long tick;
    int eventsAfter = -1;
    std::function<void(Engine&)> onEvents = [](Engine& e) { e.mode = Engine::editing; };
    Engine* engine = nullptr;

    std::vector<const Image*> drawn;
    int handled = 0;
    mutable unsigned long now = 0;
    mutable int clockReadings = 0;

    FakeHost(int width, int height, unsigned long tick = 1)
        : width(width), height(height), tick(tick) {}

    int drawingWidth() const override { return width; }
    int drawingHeight() const override { return height; }
    unsigned long processorMilliseconds() const override {
        ++clockReadings;
        return now += tick;
    }
    void drawImage(Image& image) override { drawn.push_back(&image); }
    bool eventsPending() override {
        return eventsAfter >= 0 && static_cast<int>(drawn.size()) >= eventsAfter;
    }
    void handleEvents() override {
        ++handled;
        eventsAfter = -1;
        onEvents(*engine);
    }
};

// An engine on a fake host of the given window size.
struct HostedEngine {
    FakeHost host;
    Engine engine;

    HostedEngine(int width, int height, unsigned long tick = 1)
        : host(width, height, tick), engine(host, width, height) {
        host.engine = &engine;
    }
};
