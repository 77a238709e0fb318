#pragma once

// Raised by ImageGray::readDescription instead of returning a text.
struct DescriptionError {
    static constexpr int notPng = 1;
    static constexpr int unreadable = 2;
    int code;
};
