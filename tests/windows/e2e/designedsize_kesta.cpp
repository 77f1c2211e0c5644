/*
 * Supplies kProgram with the Kesta window's path, caption and design rows.
 */
#include "designedsize.h"
#include "princdesign.h"

const fiscal::test::ProgramCase fiscal::test::kProgram = {
    "Kesta", KESTA_PATH, L"Kesta-4QMW", &kesta::princDesign.window,
    design::rowsOf(kesta::princDesign)};
