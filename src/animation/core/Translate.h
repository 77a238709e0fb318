#pragma once

#include <libintl.h>

// Every text the user sees passes through the message catalogue of the text domain "torva".
#define _(text) gettext(text)
// Marks a text for extraction where it is translated later (tables translated at start-up).
#define N_(text) text
