#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// Runs part(k) for k = 0 .. parts - 1, each on its own thread (part 0 on the caller's), and
// returns when all have returned: the short passes over a whole image (merging workers' cells,
// converting counts to levels) that would otherwise run on one core after a parallel render.
template <class Part> void runParts(int parts, const Part& part) {
    std::vector<std::thread> threads;
    threads.reserve(parts > 1 ? static_cast<std::size_t>(parts - 1) : 0);
    for (int k = 1; k < parts; ++k)
        threads.emplace_back([&part, k] { part(k); });
    if (parts > 0)
        part(0);
    for (std::thread& t : threads)
        t.join();
}

// The k-th of parts nearly equal ranges of [0, total): its first element (k = parts: total).
inline std::size_t partStart(std::size_t total, int parts, int k) {
    return total / static_cast<std::size_t>(parts) * static_cast<std::size_t>(k) +
           std::min(total % static_cast<std::size_t>(parts), static_cast<std::size_t>(k));
}
