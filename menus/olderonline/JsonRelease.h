#pragma once

#include "platform/Json.h"

// Frees a value, leaving it null, in about two thirds of the time its destructor takes: the
// destructor moves every nested value onto a growing heap stack before freeing it (so that any
// depth is safe), where this frees the innermost values first, in place. Values nested deeper than
// a call stack should follow are left to the destructor. A game list lets go of hundreds of
// documents at once.
void Release(platform::Json& value);
