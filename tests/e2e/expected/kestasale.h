// What a whole sale from Kesta's buttons must do, whichever window layer
// runs it: the script and the driver's calls with their results (the
// journal without arguments). The boxes depend on the coupon number the
// driver chose; the tests build them.
#pragma once

namespace fiscal::expected {

inline constexpr const char *kKestaWholeSale[] = {
    "click Button1",   // Inicializa DLL
    "click Button10",  // Carga Alíquota
    "click Button17",  // Carga Forma Pgto
    "click Button8",   // Venda item
    "click Button7",   // Pagamento
    "click Button6",   // Finaliza Cupom
    "click Button20",  // Número Cupom
    "click Button24",  // Emite Vinculado
    "click Button3",   // Leitura X
    "click Button12",  // Redução Z
    "click Button8",   // Venda item, after the day closed
    "click Button2",   // Finaliza DLL
    "quit",
};

// Every button once, Mem. Fiscal's none included, between the connect and
// the disconnect.
inline constexpr const char *kKestaEveryAction[] = {
    "click Button1",  "click Button3",  "click Button4",  "click Button5",  "click Button6",
    "click Button7",  "click Button8",  "click Button9",  "click Button10", "click Button11",
    "click Button12", "click Button13", "click Button14", "click Button15", "click Button16",
    "click Button17", "click Button18", "click Button19", "click Button20", "click Button21",
    "click Button22", "click Button23", "click Button24", "click Button2",  "quit",
};

inline constexpr const char *kKestaWholeSaleCalls[] = {
    "InicializaDLL = 0",
    "CargaAliquota = 33", "CargaAliquota = 33",
    "FormaPagamento = 33", "FormaPagamento = 33", "FormaPagamento = 33",
    "FormaPagamento = 33", "FormaPagamento = 33",
    "VendaItem = 33",
    "Pagamento = 33",
    "FechaCupom = 33", "AvancaLinhas = 33",
    "LeRegistrador = 33",
    "LeRegistrador = 33", "EmiteVinculado = 33",
    "Relatorio_XZ = 33",
    "Relatorio_XZ = 33",
    "VendaItem = 124",
    "FinalizaDLL = 0",
};

}  // namespace fiscal::expected
