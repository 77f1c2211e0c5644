// What the whole card-paid sale from cupomtef's buttons must do, whichever
// window layer runs it: the script, the driver's journal (the connection
// handle, whatever the driver chose, as HANDLE) and what the user saw.
#pragma once

namespace fiscal::expected {

// The clicks follow the order of the sale: connect, open the coupon, sell, pay and close it, feed
// the paper, then open, print and close the card receipt, and disconnect. The journal and log
// arrays below depend on this order, so a step added or moved here needs the same change there.
// Each "visible" step adds one log line where it stands: two after the connect and two after the
// disconnect, whose box comes before its pair. That makes the five lines of the expected log.
// Clicks and LimpaParams groups do not pair one to one: Button3 to Button10 are eight clicks for
// nine groups.
inline constexpr const char *kCupomtefWholeSale[] = {
    "click Button1", "visible Image1", "visible Image2",
    "click Button3", "click Button4", "click Button5", "click Button6", "click Button7",
    "click Button8", "click Button9", "click Button10",
    "click Button2", "visible Image1", "visible Image2",
    "quit",
};

// Every call of the sale with the window's start-up values, each accepted.
inline constexpr const char *kCupomtefWholeSaleJournal[] = {
    R"(DLLQ7_IniciaDriver("COM1") = HANDLE)",
    R"(DLLQ7_LimpaParams(0) = 0)",
    R"(DLLQ7_AdicionaParam(0, "NomeConsumidor", "Teste de venda com TEF", 7) = 0)",
    R"(DLLQ7_AdicionaParam(0, "EnderecoConsumidor", "Teste", 7) = 0)",
    R"(DLLQ7_AdicionaParam(0, "IdConsumidor", "99.999.999/9999-99", 7) = 0)",
    R"(DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = 0)",
    R"(DLLQ7_LimpaParams(0) = 0)",
    R"(DLLQ7_AdicionaParam(0, "CodAliquota", "00", 4) = 0)",
    R"(DLLQ7_AdicionaParam(0, "CodProduto", "001", 7) = 0)",
    R"(DLLQ7_AdicionaParam(0, "NomeProduto", "Produto Teste", 7) = 0)",
    R"(DLLQ7_AdicionaParam(0, "PrecoUnitario", "0,05", 6) = 0)",
    R"(DLLQ7_AdicionaParam(0, "Quantidade", "01", 6) = 0)",
    R"(DLLQ7_AdicionaParam(0, "Unidade", "UN", 7) = 0)",
    R"(DLLQ7_ExecutaComando(0, "VendeItem") = 0)",
    R"(DLLQ7_LimpaParams(0) = 0)",
    R"(DLLQ7_AdicionaParam(0, "CodMeioPagamento", "01", 4) = 0)",
    R"(DLLQ7_AdicionaParam(0, "NomeMeioPagamento", "CARTAO", 7) = 0)",
    R"(DLLQ7_AdicionaParam(0, "Valor", "0,05", 6) = 0)",
    R"(DLLQ7_ExecutaComando(0, "PagaCupom") = 0)",
    R"(DLLQ7_LimpaParams(0) = 0)",
    R"(DLLQ7_AdicionaParam(0, "Operador", "Teste", 7) = 0)",
    R"(DLLQ7_AdicionaParam(0, "TextoPromocional", "Teste venda TEF", 7) = 0)",
    R"(DLLQ7_ExecutaComando(0, "EncerraDocumento") = 0)",
    R"(DLLQ7_LimpaParams(0) = 0)",
    R"(DLLQ7_AdicionaParam(0, "Avanco", "200", 4) = 0)",
    R"(DLLQ7_ExecutaComando(0, "AvancaPapel") = 0)",
    R"(DLLQ7_LimpaParams(0) = 0)",
    R"(DLLQ7_AdicionaParam(0, "COO", null, 100) = 0)",
    R"(DLLQ7_AdicionaParam(0, "NumParcelas", null, 10) = 0)",
    R"(DLLQ7_AdicionaParam(0, "Valor", null, 6) = 0)",
    R"(DLLQ7_ExecutaComando(0, "AbreCreditoDebito") = 0)",
    R"(DLLQ7_LimpaParams(0) = 0)",
    R"(DLLQ7_AdicionaParam(0, "TextoLivre", "      COMPROVANTE DE PAGAMENTO COM CARTAO", 7) = 0)",
    R"(DLLQ7_ExecutaComando(0, "ImprimeTexto") = 0)",
    R"(DLLQ7_LimpaParams(0) = 0)",
    R"(DLLQ7_AdicionaParam(0, "TextoLivre", "            Imprime Linhas Livres", 7) = 0)",
    R"(DLLQ7_ExecutaComando(0, "ImprimeTexto") = 0)",
    R"(DLLQ7_AdicionaParam(0, "TextoLivre", "            Imprime Linhas Livres", 7) = 0)",
    R"(DLLQ7_ExecutaComando(0, "ImprimeTexto") = 0)",
    R"(DLLQ7_AdicionaParam(0, "TextoLivre", "            Imprime Linhas Livres", 7) = 0)",
    R"(DLLQ7_ExecutaComando(0, "ImprimeTexto") = 0)",
    R"(DLLQ7_AdicionaParam(0, "TextoLivre", "            Imprime Linhas Livres", 7) = 0)",
    R"(DLLQ7_ExecutaComando(0, "ImprimeTexto") = 0)",
    R"(DLLQ7_LimpaParams(0) = 0)",
    R"(DLLQ7_AdicionaParam(0, "Operador", "Teste", 7) = 0)",
    R"(DLLQ7_AdicionaParam(0, "TextoPromocional", "Teste venda TEF", 7) = 0)",
    R"(DLLQ7_ExecutaComando(0, "EncerraDocumento") = 0)",
    R"(DLLQ7_EncerraDriver(HANDLE) = 0)",
};

// The indicator switching and the one box of the sale, captioned with the
// program file's name.
inline constexpr const char *kCupomtefWholeSaleLog[] = {
    "visible Image1 yes", "visible Image2 no",
    R"(box none "cupomtef" "Conexão Encerrada")",
    "visible Image1 no", "visible Image2 yes",
};

// Texts the printed coupon and card receipt carry.
inline constexpr const char *kCupomtefWholeSalePrinted[] = {
    "Teste de venda com TEF", "99.999.999/9999-99", "Produto Teste", "0,05", "CARTAO",
    "Teste venda TEF", "COMPROVANTE DE PAGAMENTO COM CARTAO",
};

}  // namespace fiscal::expected
