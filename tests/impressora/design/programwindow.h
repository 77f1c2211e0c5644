// The designed window of the program the printer window opens beside, read
// from that program's design; each program's test links its own.
#pragma once

#include "design.h"

const design::Window &programWindow();
