/*
 * Answers programWindow() from cupomtef's design; a binary links one such definition.
 */
#include "programwindow.h"
#include "unit1design.h"

const design::Window &programWindow() { return cupomtef::unit1Design.window; }
