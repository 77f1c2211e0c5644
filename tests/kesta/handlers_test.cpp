// The panel's handlers without any window: each runs its one action, and a
// fault inside a driver call ends that action in the view's fault box.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "handlers.h"
#include "reporting.h"
#include "recordingdriver.h"

namespace {

using kesta::test::RecordingDriver;

// A window in outline, recording what it was asked to show.
class Form : public kesta::ActionsView, public TForm1Handlers {
public:
    // The object hands itself to its handlers as their view. ActionsView is listed first among the
    // bases, so that part is already built when the reference is taken, but the two lists below
    // are not: nothing may be shown during construction.
    explicit Form(kesta::DriverMarv3 &driver) : TForm1Handlers(driver, *this) {}

    void showMessage(const std::string &text) override { messages.push_back(text); }
    // Register texts join the same list as messages, so the list keeps the order in which both
    // were shown. Faults are kept apart, which lets a test tell an ended action from a completed
    // one.
    void showRegister(std::string_view text) override { messages.emplace_back(text); }
    void showFault(std::string_view text) override { faults.emplace_back(text); }

    std::vector<std::string> messages;
    std::vector<std::string> faults;
};

// firstCall is the driver function the handler must call first; later calls are not checked
// through this table.
struct HandlerCase {
    const char *name;
    void (TForm1Handlers::*handler)();
    const char *firstCall;
};

// Button4 has no entry because the design gives it no handler. Button3 and Button12 share a first
// call, as do Button20 and Button24, so the table alone does not tell those pairs apart.
const HandlerCase kHandlers[] = {
    {"Button1Click", &TForm1Handlers::Button1Click, "InicializaDLL"},
    {"Button2Click", &TForm1Handlers::Button2Click, "FinalizaDLL"},
    {"Button3Click", &TForm1Handlers::Button3Click, "Relatorio_XZ"},
    {"Button5Click", &TForm1Handlers::Button5Click, "FinalizaRelatorio"},
    {"Button6Click", &TForm1Handlers::Button6Click, "FechaCupom"},
    {"Button7Click", &TForm1Handlers::Button7Click, "Pagamento"},
    {"Button8Click", &TForm1Handlers::Button8Click, "VendaItem"},
    {"Button9Click", &TForm1Handlers::Button9Click, "ImprimeCabecalho"},
    {"Button10Click", &TForm1Handlers::Button10Click, "CargaAliquota"},
    {"Button11Click", &TForm1Handlers::Button11Click, "CancelaCupom"},
    {"Button12Click", &TForm1Handlers::Button12Click, "Relatorio_XZ"},
    {"Button13Click", &TForm1Handlers::Button13Click, "AbreGaveta"},
    {"Button14Click", &TForm1Handlers::Button14Click, "EstadoImpressora"},
    {"Button15Click", &TForm1Handlers::Button15Click, "LeSensor"},
    {"Button16Click", &TForm1Handlers::Button16Click, "CancelaItem"},
    {"Button17Click", &TForm1Handlers::Button17Click, "FormaPagamento"},
    {"Button18Click", &TForm1Handlers::Button18Click, "AcrescimoSubtotal"},
    {"Button19Click", &TForm1Handlers::Button19Click, "CancelaVenda"},
    {"Button20Click", &TForm1Handlers::Button20Click, "LeRegistrador"},
    {"Button21Click", &TForm1Handlers::Button21Click, "DescontoItem"},
    {"Button22Click", &TForm1Handlers::Button22Click, "DescontoSubtotal"},
    {"Button23Click", &TForm1Handlers::Button23Click, "AvancaLinhas"},
    {"Button24Click", &TForm1Handlers::Button24Click, "LeRegistrador"},
};

class EachHandler : public ::testing::TestWithParam<HandlerCase> {
protected:
    // As a click runs it: a driver fault ends it in the fault box.
    void click(void (TForm1Handlers::*handler)())
    {
        // A DriverFault thrown in the handler has to arrive in form.faults through this wrapper.
        // Calling the handler directly would let the exception escape into the test.
        fiscal::reportingFaults(form, [&] { (form.*handler)(); });
    }

    // Declared before the form, which takes a reference to it: members are built in this order and
    // destroyed in reverse, so the driver outlives its user.
    RecordingDriver driver;
    Form form{driver};
};

TEST_P(EachHandler, RunsItsActionAndShowsWhatItReports)
{
    click(GetParam().handler);
    // front() on an empty list is undefined, so a handler that calls nothing must stop the test
    // here.
    ASSERT_FALSE(driver.calls.empty());
    EXPECT_EQ(driver.calls.front().function, GetParam().firstCall);
    EXPECT_FALSE(form.messages.empty());
    EXPECT_TRUE(form.faults.empty());
}

TEST_P(EachHandler, AFaultEndsTheActionInTheFaultBoxWithTheFullStop)
{
    // The driver records the call before throwing, so the log holds exactly one entry afterwards.
    // A second entry would mean that the handler went on after the fault.
    driver.faultAtCall = 1;
    click(GetParam().handler);
    EXPECT_EQ(driver.calls.size(), 1u);
    // The driver throws the text without a full stop, such as "fault in FechaCupom" for Button6,
    // and the box must show it with one.
    const std::string shown = "fault in " + std::string(GetParam().firstCall) + ".";
    EXPECT_EQ(form.faults, std::vector<std::string>{shown});
    EXPECT_TRUE(form.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Handlers, EachHandler, ::testing::ValuesIn(kHandlers),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
