#pragma once

// The animations a file can be rendered from: the user data of the Save ... as MNG items.
struct AnimationKind {
    static constexpr int zoom = 0;
    static constexpr int transition = 1;
    static constexpr int rotation = 2;
};
