// The printer's files in a folder whose name no ANSI code page holds: the
// state, tape, journal and control file are all found and kept there, and
// the state survives a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dllmarv3.h"
#include "driverenv.h"
#include "marv3global.h"
#include "memoryfile.h"

namespace {

namespace fs = std::filesystem;
using vprinter::test::DriverFiles;

// Through the path itself: a narrow name would not reach the folder on Windows.
std::string textOf(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WideFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        using vprinter::test::setEnvironmentPath;
        setEnvironmentPath("VIRTUAL_PRINTER_STATE", m_folder / "state.txt");
        setEnvironmentPath("VIRTUAL_PRINTER_TAPE", m_folder / "tape.txt");
        setEnvironmentPath("VIRTUAL_PRINTER_JOURNAL", m_folder / "journal.txt");
        setEnvironmentPath("VIRTUAL_PRINTER_CONTROL", m_folder / "control");
        marv3::resetForTests();
    }
    void TearDown() override
    {
        marv3::resetForTests();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    DriverFiles m_files;  // puts the environment back afterwards
    const fs::path m_folder = fs::path(::testing::TempDir()) / fs::path(u8"vprinter-Ωmega-日本");
};

TEST_F(WideFolder, KeepsEveryFileThere)
{
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_EQ(CargaAliquota("01", "1200"), DLLMARV3_ACCEPTED);
    EXPECT_EQ(AvancaLinhas("02"), DLLMARV3_ACCEPTED);

    EXPECT_TRUE(fs::exists(m_folder / "state.txt")) << "the state file in the folder";
    std::string problem;
    const auto memory = vprinter::parseMemory(textOf(m_folder / "state.txt"), problem);
    ASSERT_TRUE(memory) << problem;
    EXPECT_EQ(memory->taxRates[1], 1200) << "the loaded rate kept in the state file";
    EXPECT_NE(textOf(m_folder / "tape.txt"), "") << "the feed printed on the tape";
    EXPECT_NE(textOf(m_folder / "journal.txt").find("CargaAliquota(\"01\", \"1200\") = 33"),
              std::string::npos)
        << "journal: " << textOf(m_folder / "journal.txt");

    // Started again, the driver reads the state back from the same folder.
    marv3::resetForTests();
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    EXPECT_EQ(VendaItem("0000000000086", "ITEM", "0001000", "10", "01", "UN", "1"),
              DLLMARV3_ACCEPTED)
        << "a sale at the rate loaded before the restart";

    // The control file there is read before each call.
    std::ofstream(m_folder / "control", std::ios::binary) << "offline\n";
    EXPECT_EQ(EstadoImpressora(), DLLMARV3_E_OFFLINE) << "the control file's condition";
}

}  // namespace
