/*
 * Answers programWindow() from kesta's design, for that program's own test binary.
 */
#include "programwindow.h"
#include "princdesign.h"

const design::Window &programWindow() { return kesta::princDesign.window; }
