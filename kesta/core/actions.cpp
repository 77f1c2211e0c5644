#include "actions.h"

#include <algorithm>

#include "dllmarv3.h"
#include "returncodes.h"

namespace kesta {

static_assert(RegisterBuffer::kWritable == DLLMARV3_REGISTER_SIZE);

RegisterBuffer BufferRegistrador;

char *RegisterBuffer::fresh()
{
    std::fill(m_bytes.begin(), m_bytes.begin() + (kWritable - 1), ' ');
    m_bytes[kWritable - 1] = '\0';
    m_bytes[kWritable] = '\0';
    return m_bytes.data();
}

std::string_view RegisterBuffer::text() const
{
    const auto end = std::find(m_bytes.begin(), m_bytes.begin() + kWritable, '\0');
    return {m_bytes.data(), static_cast<std::size_t>(end - m_bytes.begin())};
}

namespace {

constexpr const char *kOperador = "OPERADOR";
constexpr const char *kLinhas = "07";
constexpr const char *kCupomNumberRegister = "18";

}  // namespace

// Every message starts empty, so a code without a text shows an empty box
// and never the text of an earlier call.
void TestActions::showDecoded(std::int32_t code)
{
    std::string message;
    TraduzRetorno(code, message);
    m_view.showMessage(message);
}

// The printer accepting the first try shows acceptedText as it is; anything
// else gets a second try whose answer is the one shown.
template <class Call>
void TestActions::showUnlessAccepted(const char *acceptedText, Call call)
{
    if (call() == DLLMARV3_ACCEPTED) {
        m_view.showMessage(acceptedText);
        return;
    }
    showDecoded(call());
}

void TestActions::inicializaDll()
{
    showDecoded(m_driver.InicializaDLL("COM1"));
}

void TestActions::finalizaDll()
{
    showDecoded(m_driver.FinalizaDLL());
}

void TestActions::leituraX()
{
    showUnlessAccepted("Comando OK", [this] { return m_driver.Relatorio_XZ("0"); });
}

void TestActions::finalizaRelatorio()
{
    showDecoded(m_driver.FinalizaRelatorio(0));
}

void TestActions::finalizaCupom()
{
    showDecoded(m_driver.FechaCupom(kOperador));
    // Feeds the closed coupon out whatever the close said; not reported.
    m_driver.AvancaLinhas(kLinhas);
}

void TestActions::pagamento()
{
    showDecoded(m_driver.Pagamento("01", "Dinheiro", "0980", "1"));
}

void TestActions::vendaItem()
{
    showDecoded(m_driver.VendaItem("0000000000086",
                                   "ACCELERATOR/AMAR/8,5/UNIS.....................................",
                                   "0001000", "10", "00", "UN", "1"));
}

void TestActions::imprimeCabecalho()
{
    showUnlessAccepted("Comando OK!", [this] { return m_driver.ImprimeCabecalho(); });
}

void TestActions::cargaAliquota()
{
    showDecoded(m_driver.CargaAliquota("01", "1200"));
    showDecoded(m_driver.CargaAliquota("02", "1700"));
}

void TestActions::cancelaAnterior()
{
    showDecoded(m_driver.CancelaCupom("1", kOperador));
}

void TestActions::reducaoZ()
{
    showUnlessAccepted("Comando OK", [this] { return m_driver.Relatorio_XZ("1"); });
}

void TestActions::abreGaveta()
{
    showUnlessAccepted("Comando OK!", [this] { return m_driver.AbreGaveta(); });
}

void TestActions::estadoImpressora()
{
    showDecoded(m_driver.EstadoImpressora());
}

void TestActions::leSensor()
{
    showDecoded(m_driver.LeSensor("2"));
}

void TestActions::cancelaItem()
{
    showDecoded(m_driver.CancelaItem("..........................", "001"));
}

void TestActions::cargaFormaPagamento()
{
    static constexpr const char *kForms[][2] = {
        {"01", "CHEQUE"},    {"02", "CHEQUE-PRE"}, {"03", "CARTAO"},
        {"04", "CREDIARIO"}, {"05", "CONVENIO"},
    };
    for (const auto &[index, name] : kForms)
        showDecoded(m_driver.FormaPagamento(index, name));
}

void TestActions::acrescimoCupom()
{
    showDecoded(m_driver.AcrescimoSubtotal("0", "Teste de Acrescimo", "001"));
}

void TestActions::cancelaCupom()
{
    showDecoded(m_driver.CancelaVenda("4"));
}

void TestActions::numeroCupom()
{
    showDecoded(m_driver.LeRegistrador(kCupomNumberRegister, BufferRegistrador.fresh()));
    // The buffer is shown whatever the read answered.
    m_view.showRegister(BufferRegistrador.text());
}

void TestActions::descontoItem()
{
    showDecoded(m_driver.DescontoItem("0", "Teste de Desconto de Item", "001"));
}

void TestActions::descontoCupom()
{
    showDecoded(m_driver.DescontoSubtotal("0", "Teste de Desconto de Item", "001"));
}

void TestActions::avancaLinhas()
{
    showDecoded(m_driver.AvancaLinhas(kLinhas));
}

void TestActions::emiteVinculado()
{
    // The read's answer is not looked at: the receipt goes out with whatever
    // the buffer holds, 25 spaces if the read wrote nothing.
    m_driver.LeRegistrador(kCupomNumberRegister, BufferRegistrador.fresh());
    showDecoded(m_driver.EmiteVinculado(BufferRegistrador.data(), "01"));
}

}  // namespace kesta
