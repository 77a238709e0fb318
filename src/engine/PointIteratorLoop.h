#pragma once

#include "PlotLoop.h"
#include "PointIterator.h"

// The driver of the plotting loop: picks the instance for the system type and the general frame
// once per call, and restarts sinusoidal and formula orbits. Sinusoidal and formula orbits tend
// to escape or settle on a cycle: every call, and every thousand points within it, starts again
// from a random point after a short unplotted warm-up.
template <class Sink>
void PointIterator::iterateWith(const Skeleton& skel, Projection& projection, Sink& sink,
                                int count, const IterationSettings& settings,
                                RandomStream& random) {
    const MapChoice choice(skel);
    const PlotLoop::View view(projection);
    const FormulaMap& formulas = settings.system.formulas;
    withSystemType(settings.system.type, [&](auto type) {
        constexpr SystemType T = decltype(type)::value;
        auto runs = [&](auto frame) {
            constexpr bool Frame = decltype(frame)::value;
            PlotLoop::Orbit orbit{pointX, pointY, pointColor};
            if constexpr (T == SystemType::juliaLinear) {
                PlotLoop::runJulia<Frame>(skel, choice, formulas, view, projection.juliaPoints,
                                          sink, count, orbit, random);
            } else if constexpr (T == SystemType::linear) {
                PlotLoop::run<T, Frame>(skel, choice, formulas, view, sink, count, orbit, random);
            } else {
                auto restart = [&] {
                    orbit.x = static_cast<float>(random.signedUnit());
                    orbit.y = static_cast<float>(random.signedUnit());
                    skel.warmUp(orbit.x, orbit.y, orbit.color, restartWarmUp, settings.system,
                                random);
                };
                restart();
                for (int done = 0; done < count;) {
                    const int n = count - done < restartInterval ? count - done : restartInterval;
                    PlotLoop::run<T, Frame>(skel, choice, formulas, view, sink, n, orbit, random);
                    done += n;
                    if (n == restartInterval)
                        restart();
                }
            }
            pointX = orbit.x;
            pointY = orbit.y;
            pointColor = orbit.color;
        };
        if (view.frame)
            runs(std::true_type{});
        else
            runs(std::false_type{});
    });
}
