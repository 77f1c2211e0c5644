/*
 * Supplies kProgram with the Cupomtef window's path, caption and design for designedsize_test.
 */
#include "designedsize.h"
#include "unit1design.h"

const fiscal::test::ProgramCase fiscal::test::kProgram = {
    "Cupomtef", CUPOMTEF_PATH, L"Emitindo o Cupom Fiscal com Comprovante TEF",
    &cupomtef::unit1Design.window, design::rowsOf(cupomtef::unit1Design)};
