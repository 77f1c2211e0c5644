#include "walkthrough.h"

#include <deque>
#include <span>

namespace {

constexpr const char *kConnectFailed = "não foi possivel conectar";
constexpr const char *kConnectionClosed = "Conexão Encerrada";

constexpr const char *kReceiptTitle = "      COMPROVANTE DE PAGAMENTO COM CARTAO";
constexpr const char *kReceiptLine = "            Imprime Linhas Livres";

struct Param {
    const char *name;
    const char *field;
    std::int32_t type;  // the driver's own opaque number
};

constexpr Param kOpenCoupon[] = {
    {"NomeConsumidor", "Edit2", 7},
    {"EnderecoConsumidor", "Edit3", 7},
    {"IdConsumidor", "Edit4", 7},
};

constexpr Param kSellItem[] = {
    {"CodAliquota", "Edit5", 4},
    {"CodProduto", "Edit6", 7},
    {"NomeProduto", "Edit7", 7},
    {"PrecoUnitario", "Edit8", 6},
    {"Quantidade", "Edit9", 6},
    {"Unidade", "Edit10", 7},
};

constexpr Param kPay[] = {
    {"CodMeioPagamento", "Edit11", 4},
    {"NomeMeioPagamento", "Edit12", 7},
    {"Valor", "Edit13", 6},
};

// Both closes send these: the card receipt has no fields of its own for them.
constexpr Param kCloseDocument[] = {
    {"Operador", "Edit14", 7},
    {"TextoPromocional", "Edit15", 7},
};

constexpr Param kFeedPaper[] = {
    {"Avanco", "Edit16", 4},
};

constexpr Param kOpenCardReceipt[] = {
    {"COO", "Edit17", 100},
    {"NumParcelas", "Edit18", 10},
    {"Valor", "Edit20", 6},
};

// An empty field travels as a null pointer, never as "".
const char *textOrNull(const std::optional<std::string> &text)
{
    return text && !text->empty() ? text->c_str() : nullptr;
}

// The shape of every parameter command: empty the list, add each field in
// order, run the command.
void runCommand(DriverQ7 &driver, const WalkthroughView &view, std::span<const Param> params,
                const char *command)
{
    driver.DLLQ7_LimpaParams(0);
    // The driver may hold on to the value addresses until the command runs,
    // so every copy lives to the end of the step; a deque never moves them.
    std::deque<std::optional<std::string>> values;
    for (const Param &param : params) {
        const std::optional<std::string> &value = values.emplace_back(view.fieldText(param.field));
        driver.DLLQ7_AdicionaParam(0, param.name, textOrNull(value), param.type);
    }
    driver.DLLQ7_ExecutaComando(0, command);
}

}  // namespace

Walkthrough::Walkthrough(DriverQ7 &driver, WalkthroughView &view) : m_driver(driver), m_view(view)
{
}

void Walkthrough::connect()
{
    const std::optional<std::string> port = m_view.fieldText("Edit1");
    HandleDriver = m_driver.DLLQ7_IniciaDriver(textOrNull(port));
    if (HandleDriver < 0)
        m_view.showMessage(kConnectFailed);
    else
        m_view.switchIndicatorOn();
}

void Walkthrough::close()
{
    RetornoEncerra = m_driver.DLLQ7_EncerraDriver(HandleDriver);
    m_view.showMessage(kConnectionClosed);
    m_view.switchIndicatorOff();
}

void Walkthrough::openCoupon()
{
    runCommand(m_driver, m_view, kOpenCoupon, "AbreCupomFiscal");
}

void Walkthrough::sellItem()
{
    runCommand(m_driver, m_view, kSellItem, "VendeItem");
}

void Walkthrough::pay()
{
    runCommand(m_driver, m_view, kPay, "PagaCupom");
}

void Walkthrough::closeCoupon()
{
    runCommand(m_driver, m_view, kCloseDocument, "EncerraDocumento");
}

void Walkthrough::feedPaper()
{
    runCommand(m_driver, m_view, kFeedPaper, "AvancaPapel");
}

void Walkthrough::openCardReceipt()
{
    runCommand(m_driver, m_view, kOpenCardReceipt, "AbreCreditoDebito");
}

void Walkthrough::printReceiptLines()
{
    m_driver.DLLQ7_LimpaParams(0);
    m_driver.DLLQ7_AdicionaParam(0, "TextoLivre", kReceiptTitle, 7);
    m_driver.DLLQ7_ExecutaComando(0, "ImprimeTexto");
    m_driver.DLLQ7_LimpaParams(0);
    // Added four times over without emptying the list in between.
    for (int line = 0; line < 4; ++line) {
        m_driver.DLLQ7_AdicionaParam(0, "TextoLivre", kReceiptLine, 7);
        m_driver.DLLQ7_ExecutaComando(0, "ImprimeTexto");
    }
}

void Walkthrough::closeCardReceipt()
{
    runCommand(m_driver, m_view, kCloseDocument, "EncerraDocumento");
}
