#pragma once

#include "ColorTable.h"
#include "FormulaMap.h"
#include "MapChoice.h"
#include "PixelGrid.h"
#include "PointStack.h"
#include "Projection.h"
#include "Random.h"
#include "Skeleton.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

// The per-point loop of every calculation (the preview, the enlarged view, the animations, the
// still renderings and torva-render): a flat loop over locals and plain buffers. The point, its
// colour coordinate and the random stream live in locals for the length of a run; the map is
// chosen by MapChoice without an unpredictable branch; the projection, with the general frame's
// inverse when it is active, is inline; the pixel test is made on the floats before any
// conversion. What a point does to the image is the sink's business: a Sink provides
//   void point(float fx, float fy, float color, RandomStream& random)  - one plotted point
//   int density(float fx, float fy)                                    - hits, for Julia
// where (fx, fy) is the pixel position before truncation. In-range pixels are those with
// -1 < fx < width and -1 < fy < height: exactly the ones whose truncation falls in the image.
// A sink of plain cells (BatchSink: DensitySink) is written by the loop itself instead: point by
// point when its cells fit the caches (directly, or into its byte counts), otherwise as the
// in-range pixels of every Sink::batch points at once, gathered in the loop's own locals with
// their cells prefetched. Linear maps get an instance per map-choice depth for such sinks.
namespace PlotLoop {

template <class Sink>
concept BatchSink = requires(Sink& sink, const std::uint32_t* index, const std::uint16_t* entry) {
    sink.plot(index, entry, 0);
    sink.prefetch(0u);
    sink.entryOf(0.0f);
    sink.add(0u, 0.0f);
    sink.addLow(0u);
    { sink.low != nullptr } -> std::convertible_to<bool>;
    { sink.direct } -> std::convertible_to<bool>;
    { Sink::batch } -> std::convertible_to<int>;
    { Sink::colour } -> std::convertible_to<bool>;
    { sink.grid } -> std::convertible_to<PixelGrid>;
};

// The projection as the loop reads it.
struct View {
    float scale;
    float offsetX, offsetY;
    bool frame;
    float x1, y1, x2, y2, inverseX, inverseY, inverseDeterminant;

    explicit View(const Projection& p)
        : scale(p.scale), offsetX(static_cast<float>(p.offsetX)),
          offsetY(static_cast<float>(p.offsetY)), frame(p.generalFrameActive),
          x1(p.generalFrame.x1), y1(p.generalFrame.y1), x2(p.generalFrame.x2),
          y2(p.generalFrame.y2), inverseX(p.generalFrame.invOffsetX),
          inverseY(p.generalFrame.invOffsetY), inverseDeterminant(p.generalFrame.invDeterminant) {}

    // The same arithmetic as Projection::project, before the truncation.
    template <bool Frame> [[gnu::always_inline]] void place(float x, float y, float& fx, float& fy) const {
        if constexpr (Frame) {
            const float nx = (y2 * x - x2 * y + inverseX) * inverseDeterminant;
            y = (x1 * y - y1 * x + inverseY) * inverseDeterminant;
            x = nx;
        }
        fx = offsetX + scale * x;
        fy = offsetY - scale * y;
    }
};

// The current point of a run.
struct Orbit {
    float x, y, color;
};

// One step of the orbit. Depth is the map choice's halving depth when known at compile time;
// Colour false leaves the colour coordinate alone (a grey sink never reads it).
template <SystemType T, int Depth = MapChoice::anyDepth, bool Colour = true>
[[gnu::always_inline]] inline void step(const Skeleton& skel, const MapChoice& choice, const FormulaMap& formulas,
                 Orbit& o, RandomStream& random) {
    if constexpr (T == SystemType::linear) {
        const int i = choice.choose<Depth, Colour>(random.next(), o.color);
        choice.applyLinear(i, o.x, o.y);
        return;
    }
    int i;
    if constexpr (T == SystemType::formula) {
        i = static_cast<int>(random.next() % static_cast<std::uint32_t>(choice.maps())) + 1;
        o.color = (i - 1 + o.color) / choice.maps();
    } else {
        i = choice.choose(random.next(), o.color);
    }
    skel.functions[i].applyAs<T>(o.x, o.y, random, formulas);
}

// The batches of a BatchSink: the in-range pixels are packed without a branch (each point's
// index is written, and kept only when it is in range), their cells prefetched as they are found.
template <SystemType T, bool Frame, int Depth, BatchSink Sink>
void runBatches(const Skeleton& skel, const MapChoice& choice, const FormulaMap& formulas,
                const View& view, Sink& sink, int count, Orbit& orbit, RandomStream& random) {
    constexpr int batch = Sink::batch;
    Orbit o = orbit;
    RandomStream r = random;
    const PixelGrid grid = sink.grid;
    std::uint32_t index[batch];
    std::uint16_t entry[batch];
    for (int done = 0; done < count;) {
        const int points = count - done < batch ? count - done : batch;
        int n = 0;
        for (int k = 0; k < points; ++k) {
            step<T, Depth, Sink::colour>(skel, choice, formulas, o, r);
            float fx, fy;
            view.place<Frame>(o.x, o.y, fx, fy);
            std::uint32_t at;
            const bool in = grid.locate(fx, fy, at);
            at = in ? at : 0;
            sink.prefetch(at);
            index[n] = at;
            if constexpr (Sink::colour)
                entry[n] = sink.entryOf(o.color);
            n += in;
        }
        sink.plot(index, entry, n);
        done += points;
    }
    orbit = o;
    random = r;
}

// The same points added to their cells at once, for cells that stay in the processor's caches:
// there a batch only costs instructions.
// With Low, into the sink's byte counts (DensitySink::useLowCounts).
template <SystemType T, bool Frame, int Depth, bool Low, BatchSink Sink>
void runDirect(const Skeleton& skel, const MapChoice& choice, const FormulaMap& formulas,
               const View& view, Sink& sink, int count, Orbit& orbit, RandomStream& random) {
    Orbit o = orbit;
    RandomStream r = random;
    const PixelGrid grid = sink.grid;
    std::uint32_t top = sink.maxHits;
    for (int k = 0; k < count; ++k) {
        step<T, Depth, Sink::colour>(skel, choice, formulas, o, r);
        float fx, fy;
        view.place<Frame>(o.x, o.y, fx, fy);
        std::uint32_t at;
        if (grid.locate(fx, fy, at)) {
            if constexpr (Low) {
                sink.addLow(at);
            } else {
                const std::uint32_t h = sink.add(at, o.color);
                top = h > top ? h : top;
            }
        }
    }
    sink.maxHits = top;
    orbit = o;
    random = r;
}

// Point by point into any other sink; one that declares colour false does not get the colour
// coordinate.
template <SystemType T, bool Frame, int Depth, class Sink>
void runPoints(const Skeleton& skel, const MapChoice& choice, const FormulaMap& formulas,
               const View& view, Sink& sink, int count, Orbit& orbit, RandomStream& random) {
    constexpr bool colour = [] {
        if constexpr (requires { Sink::colour; })
            return static_cast<bool>(Sink::colour);
        else
            return true;
    }();
    Orbit o = orbit;
    RandomStream r = random;
    for (int i = 0; i < count; ++i) {
        step<T, Depth, colour>(skel, choice, formulas, o, r);
        float fx, fy;
        view.place<Frame>(o.x, o.y, fx, fy);
        sink.point(fx, fy, o.color, r);
    }
    orbit = o;
    random = r;
}

template <SystemType T, bool Frame, class Sink>
void run(const Skeleton& skel, const MapChoice& choice, const FormulaMap& formulas,
         const View& view, Sink& sink, int count, Orbit& orbit, RandomStream& random) {
    auto at = [&](auto depth) {
        constexpr int Depth = decltype(depth)::value;
        if constexpr (BatchSink<Sink>) {
            if constexpr (!Sink::colour) {
                if (sink.low)
                    return runDirect<T, Frame, Depth, true>(skel, choice, formulas, view, sink,
                                                            count, orbit, random);
            }
            if (sink.direct)
                runDirect<T, Frame, Depth, false>(skel, choice, formulas, view, sink, count,
                                                  orbit, random);
            else
                runBatches<T, Frame, Depth>(skel, choice, formulas, view, sink, count, orbit,
                                            random);
        } else {
            runPoints<T, Frame, Depth>(skel, choice, formulas, view, sink, count, orbit, random);
        }
    };
    // Linear maps run in an instance for their table's depth: few maps choose in a few
    // instructions.
    if constexpr (T == SystemType::linear) {
        switch (choice.depth()) {
        case 0: return at(std::integral_constant<int, 0>{});
        case 1: return at(std::integral_constant<int, 1>{});
        case 2: return at(std::integral_constant<int, 2>{});
        case 3: return at(std::integral_constant<int, 3>{});
        default: break;
        }
    }
    return at(std::integral_constant<int, MapChoice::anyDepth>{});
}

// The Julia run: the density of the pixel just reached steers the point stack, which may
// replace the current point by a stored one; the pixel itself is plotted either way.
template <bool Frame, class Sink>
void runJulia(const Skeleton& skel, const MapChoice& choice, const FormulaMap& formulas,
              const View& view, PointStack& stack, Sink& sink, int count, Orbit& orbit,
              RandomStream& random) {
    Orbit o = orbit;
    RandomStream r = random;
    for (int i = 0; i < count; ++i) {
        step<SystemType::juliaLinear>(skel, choice, formulas, o, r);
        float fx, fy;
        view.place<Frame>(o.x, o.y, fx, fy);
        stack.step(o.x, o.y, sink.density(fx, fy));
        sink.point(fx, fy, o.color, r);
    }
    orbit = o;
    random = r;
}

} // namespace PlotLoop
