// The window's handlers without any window: each runs its one step, and a
// fault inside a driver call ends that step in the view's fault box.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handlers.h"
#include "reporting.h"
#include "recordingdriver.h"

namespace {

using cupomtef::test::Log;
using cupomtef::test::RecordingDriver;

// A window in outline: every field holds its own name.
class Form : public WalkthroughView, public TForm1Handlers {
public:
    explicit Form(DriverQ7 &driver) : TForm1Handlers(driver, *this) {}

    std::optional<std::string> fieldText(std::string_view field) const override
    {
        return std::string(field);
    }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void showFault(std::string_view text) override { faults.emplace_back(text); }
    void switchIndicatorOn() override {}
    void switchIndicatorOff() override {}

    std::vector<std::string> messages;
    std::vector<std::string> faults;
};

struct HandlerCase {
    const char *name;
    void (TForm1Handlers::*handler)();
    Log commands;         // what the driver is asked to do, parameters aside
    const char *firstAt;  // the step's first command-like call, where a fault is raised
};

const HandlerCase kHandlers[] = {
    {"Button1Click", &TForm1Handlers::Button1Click, {R"(IniciaDriver("Edit1"))"}, "IniciaDriver"},
    {"Button2Click", &TForm1Handlers::Button2Click, {"EncerraDriver(0)"}, "EncerraDriver"},
    {"Button3Click", &TForm1Handlers::Button3Click, {R"(ExecutaComando(0, "AbreCupomFiscal"))"},
     "ExecutaComando"},
    {"Button4Click", &TForm1Handlers::Button4Click, {R"(ExecutaComando(0, "VendeItem"))"},
     "ExecutaComando"},
    {"Button5Click", &TForm1Handlers::Button5Click, {R"(ExecutaComando(0, "PagaCupom"))"},
     "ExecutaComando"},
    {"Button6Click", &TForm1Handlers::Button6Click, {R"(ExecutaComando(0, "EncerraDocumento"))"},
     "ExecutaComando"},
    {"Button7Click", &TForm1Handlers::Button7Click, {R"(ExecutaComando(0, "AvancaPapel"))"},
     "ExecutaComando"},
    {"Button8Click", &TForm1Handlers::Button8Click, {R"(ExecutaComando(0, "AbreCreditoDebito"))"},
     "ExecutaComando"},
    {"Button9Click", &TForm1Handlers::Button9Click, Log(5, R"(ExecutaComando(0, "ImprimeTexto"))"),
     "ExecutaComando"},
    {"Button10Click", &TForm1Handlers::Button10Click,
     {R"(ExecutaComando(0, "EncerraDocumento"))"}, "ExecutaComando"},
};

class EachHandler : public ::testing::TestWithParam<HandlerCase> {
protected:
    // As a click runs it: a driver fault ends it in the fault box.
    void click(void (TForm1Handlers::*handler)())
    {
        fiscal::reportingFaults(form, [&] { (form.*handler)(); });
    }

    Log commands() const
    {
        Log result;
        std::copy_if(driver.log().begin(), driver.log().end(), std::back_inserter(result),
                     [](const std::string &line) {
                         return !line.starts_with("LimpaParams") &&
                                !line.starts_with("AdicionaParam");
                     });
        return result;
    }

    RecordingDriver driver;
    Form form{driver};
};

TEST_P(EachHandler, RunsItsStep)
{
    click(GetParam().handler);
    EXPECT_EQ(commands(), GetParam().commands);
    EXPECT_TRUE(form.faults.empty());
}

TEST_P(EachHandler, AFaultEndsTheStepInTheFaultBoxWithTheFullStop)
{
    driver.faultAt = GetParam().firstAt;
    click(GetParam().handler);
    EXPECT_EQ(form.faults, std::vector<std::string>{driver.faultText + "."});
    EXPECT_TRUE(form.messages.empty());
    ASSERT_FALSE(driver.log().empty());
    EXPECT_TRUE(driver.log().back().starts_with(GetParam().firstAt)) << driver.log().back();
}

INSTANTIATE_TEST_SUITE_P(Handlers, EachHandler, ::testing::ValuesIn(kHandlers),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
