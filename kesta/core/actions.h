// The test panel's actions: each calls one or a few driver functions with
// the panel's fixed test values and shows what came back.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "drivermarv3.h"
#include "reporting.h"

namespace kesta {

// What the actions need of the window; its fault box is the one every
// click's work reports a driver fault in.
class ActionsView : public fiscal::FaultView {
public:
    // Shows a UTF-8 message and returns once the user has closed it.
    virtual void showMessage(const std::string &text) = 0;
    // Shows the register buffer's text (Windows-1252 bytes) the same way.
    virtual void showRegister(std::string_view text) = 0;
};

// Where LeRegistrador writes the register it reads.
class RegisterBuffer {
public:
    static constexpr std::size_t kWritable = 26;  // 25 characters and a NUL

    RegisterBuffer() { fresh(); }

    // Refills the buffer with 25 spaces and a NUL and returns the address
    // the driver may write kWritable bytes to.
    char *fresh();
    const char *data() const { return m_bytes.data(); }
    // The driver's text: up to the first NUL within the writable bytes.
    std::string_view text() const;

private:
    // One NUL more than the driver is told about, so the text stays
    // terminated even when a driver fills every writable byte.
    std::array<char, kWritable + 1> m_bytes{};
};

// Program-wide, like the register it holds.
extern RegisterBuffer BufferRegistrador;

// One member per button. A fiscal::DriverFault thrown by a driver call ends
// the action at that call and propagates to the caller.
class TestActions {
public:
    TestActions(DriverMarv3 &driver, ActionsView &view) : m_driver(driver), m_view(view) {}

    void inicializaDll();
    void finalizaDll();
    void leituraX();
    void finalizaRelatorio();
    void finalizaCupom();
    void pagamento();
    void vendaItem();
    void imprimeCabecalho();
    void cargaAliquota();
    void cancelaAnterior();
    void reducaoZ();
    void abreGaveta();
    void estadoImpressora();
    void leSensor();
    void cancelaItem();
    void cargaFormaPagamento();
    void acrescimoCupom();
    void cancelaCupom();
    void numeroCupom();
    void descontoItem();
    void descontoCupom();
    void avancaLinhas();
    void emiteVinculado();

private:
    void showDecoded(std::int32_t code);
    template <class Call>
    void showUnlessAccepted(const char *acceptedText, Call call);

    DriverMarv3 &m_driver;
    ActionsView &m_view;
};

}  // namespace kesta
