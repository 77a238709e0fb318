#pragma once

// Transparency of saved PNG and MNG images; the parameters dialog numbers them 0, 1, 2.
enum class Transparency { none = 0, oneColor = 1, alpha = 2 };
