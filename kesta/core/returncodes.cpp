#include "returncodes.h"

#include <array>
#include <iterator>

namespace kesta {
namespace {

struct Entry {
    std::uint8_t code;
    const char *text;
};

// The one message table. Texts are UTF-8 (the source's encoding) and are
// kept letter for letter as the printer's documentation words them,
// misspellings and the double space of 109 included. Codes 0 to 29 come from
// the library, 33 and up from the printer; codes missing here have no text.
constexpr Entry kEntries[] = {
    {0, "Comando OK!"},
    {1, "DLL já inicializada."},
    {2, "DLL não inicializada."},
    {3, "Falha no acesso a porta serial."},
    {4, "Falha na configuração da porta serial."},
    {5, "Porta serial não inicializada"},
    {6, "Falha na transmissão: outra transmissão em andamento."},
    {7, "Tamanho do comando muito grande para a DLL"},
    {8, "Impressora fora de linha, desligada ou desconectada."},
    {9, "Falha geral na transmissão do comando."},
    {10, "Timeout na recepção da resposta da impressora."},
    {11, "Falha geral na recepção da resposta."},
    {12, "Falha no acesso aos buffers internos da porta serial."},
    {13, "Erro de frame na comunicação"},
    {14, "Erro de overrun na comunicação"},
    {15, "Break detectado na comunicação"},
    {16, "Erro de acesso a porta serial durante a recepção"},
    {17, "Tamanho do buffer de recepção da porta serial insuficiente para recepção dos dados."},
    {18, "Erro de paridade na comunicação"},
    {19, "Tamanho do buffer de transmissão da porta serial insuficiente para comunicação."},
    {20, "Falha no acesso ao arquivo referenciado como parâmetro"},
    {21, "Banco inexistente"},
    {22, "Coordenada(s) do campo Valor inválida(s)."},
    {23, "Coordenada(s) do campo Extenso inválida(s)."},
    {24, "Coordenada(s) do campo Favorecido inválida(s)."},
    {25, "Coordenada(s) do campo Cidade inválida(s)."},
    {26, "Coordenada(s) do campo Mensagem inválida(s)."},
    {27, "Coordenada(s) do campo Data inválida(s)."},
    {28, "Valor do campo Espaçamento inválido."},
    {29, "Erro interno na comunicação com a impressora."},
    {33, "Comando OK!"},
    {34, "Cancelamento invalido"},
    {35, "Abertura do dia invalida"},
    {36, "Aliquota nao carregada"},
    {37, "Erro na gravacao da memoria fiscal"},
    {38, "Numero Maximo de Troca de Estabelecimento alcancado"},
    {39, "Erro no byte verificador"},
    {40, "Impressora em intervencao tecnica"},
    {41, "Memoria Fiscal desconectada"},
    {42, "Indice da Aliquota invalido"},
    {43, "Nao houve desconto anterior"},
    {44, "Desconto invalido"},
    {45, "Não houve acréscimo no subtotal"},
    {47, "Violação da memória RAM"},
    {48, "Comando aceito apenas em intervencao tecnica"},
    {49, "Memória fiscal já inicializada"},
    {50, "Fechamento nao realizado"},
    {51, "Fechamento ja realizado"},
    {52, "Comando fora de sequencia"},
    {53, "Não começou venda"},
    {54, "Não houve pagamento"},
    {55, "Cupom já totalizado"},
    {56, "Comando inexistente"},
    {57, "Timeout de RX"},
    {59, "Não houve desconto no subtotal"},
    {61, "Valor do desconto inválido"},
    {63, "Cancelamento de cupom inválido"},
    {65, "Atualização do horário de verão não permitida neste horário"},
    {66, "Alíquota indiponível"},
    {67, "Troca dos dados do cliche apenas após fechamento"},
    {69, "Memória fiscal cheia"},
    {70, "Troca de situação tributária apenas após fechamento"},
    {71, "Código da mercadoria inválido"},
    {72, "Limite do valor do item ultrapassado"},
    {73, "Clichê já impresso"},
    {74, "Acerto do horário de verão permitido apenas após fechamento"},
    {75, "Acerto do horário de verão permitido apenas uma vez ao dia"},
    {76, "Relógio inconsistente"},
    {77, "Data não pode ser menor que a última gravada na MF"},
    {78, "Registrador indisponível"},
    {80, "Registrador inválido"},
    {81, "Número máximo de troca de símbolo de moeda alcançado"},
    {82, "Falta papel para autenticar documento"},
    {83, "Não há item a descontar"},
    {84, "Transação inexistente"},
    {85, "Transação já cancelada"},
    {86, "Não documentado"},
    {87, "Falta Papel"},
    {88, "Avréscimo no subtotal inválido"},
    {89, "Desconto no subtotal inválido"},
    {90, "Valor do relógio inválido"},
    {91, "Montante da operação igual a zero"},
    {92, "Redução não permitida"},
    {93, "Índice de forma de pagamento inválido"},
    {94, "Forma de pagamento indisponível"},
    {95, "Troca de forma de pagamento apenas após fechamento"},
    {96, "Limite de autenticação alcançado"},
    {97, "Finalizadora não habilitada"},
    {98, "valor unitário inválido"},
    {99, "Quantidade inválida"},
    {100, "Taxa inválida"},
    {102, "Índice não vinculado inválido"},
    {103, "Documento não vinculado indisponível"},
    {104, "Troca de documento não vinculado apenas após fechamento"},
    {105, "Vinculado não encontrado"},
    {106, "Valor da alíquota inválido"},
    {107, "Inscrição Estadual ou CNPJ inválido"},
    {108, "Operação inválida"},
    {109, "Número de vinculados  por cupom excedido"},
    {110, "Vinculado cheio"},
    {111, "Acréscimo financeiro não habilitado"},
    {117, "Intervenção técnica"},
    {118, "Em período de venda"},
    {119, "Em venda de item"},
    {120, "Em pagamento"},
    {121, "Em linhas comerciais"},
    {124, "Dia fechado"},
    {125, "Em documento não vinculado"},
    {126, "Em relatório gerencial"},
    {127, "Em documento vinculado"},
};

static_assert(std::size(kEntries) == 110, "110 of the 128 slots hold a text");

constexpr std::array<const char *, 128> kSlots = [] {
    std::array<const char *, 128> slots{};
    for (const Entry &entry : kEntries)
        slots[entry.code] = entry.text;
    return slots;
}();

}  // namespace

void TraduzRetorno(std::int32_t code, std::string &message)
{
    // Taken as unsigned, every negative code lands above the table.
    const auto slot = static_cast<std::uint32_t>(code);
    if (slot >= kSlots.size() || kSlots[slot] == nullptr)
        return;
    message = kSlots[slot];
}

}  // namespace kesta
