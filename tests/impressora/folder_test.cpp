// Which printer the window opens: a folder, a journal alone, the drivers'
// settings, the programs' own folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "paths.h"
#include "portableenv.h"
#include "printerfolder.h"
#include "scratch.h"

namespace {

using vprinter::test::ScopedEnvironment;
using impressora::test::Scratch;

// The settings that filesFromEnvironment() is tested with; one added to the lookup belongs here
// too, so that tests start without it.
const char *const kVariables[] = {"VIRTUAL_PRINTER_TAPE", "VIRTUAL_PRINTER_JOURNAL",
                                  "VIRTUAL_PRINTER_STATE", "VIRTUAL_PRINTER_CONTROL"};

// Gives each test a scratch folder of its own and an environment with none of the printer
// settings, whatever the shell running the tests had set.
class PrinterFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *variable : kVariables)
            vprinter::test::clearEnvironment(variable);
    }
    // Clearing again keeps a setting made inside one test from reaching the tests that follow in
    // the same process.
    void TearDown() override { SetUp(); }
    Scratch scratch;
};

// The printer's name is the last part of the folder's path. Nothing is written first, so the four
// paths are formed whether or not the files exist.
TEST_F(PrinterFolder, AFolderHoldsTheFourFilesByTheDriversNames)
{
    const impressora::PrinterFiles files = impressora::filesInFolder(scratch.folder());
    EXPECT_EQ(files.name, fiscal::os::fileNameOf(scratch.folder()));
    EXPECT_EQ(files.tape, fiscal::os::joined(scratch.folder(), "tape.txt"));
    EXPECT_EQ(files.journal, fiscal::os::joined(scratch.folder(), "journal.txt"));
    EXPECT_EQ(files.state, fiscal::os::joined(scratch.folder(), "state.txt"));
    EXPECT_EQ(files.control, fiscal::os::joined(scratch.folder(), "control"));
    EXPECT_FALSE(files.journalOnly());
}

TEST_F(PrinterFolder, TheCommandLineNamesAFolderAJournalOrNothing)
{
    const std::string journal = scratch.path("tap.txt");
    // The file has to exist, though it may be empty: an argument that names nothing on disk is an
    // error, as the missing path below shows.
    Scratch::write(journal, "");
    const auto folder = impressora::chooseFromArguments({scratch.folder()});
    ASSERT_TRUE(folder.files);
    EXPECT_EQ(folder.files->state, fiscal::os::joined(scratch.folder(), "state.txt"));

    const auto alone = impressora::chooseFromArguments({journal});
    ASSERT_TRUE(alone.files);
    EXPECT_TRUE(alone.files->journalOnly());
    EXPECT_EQ(alone.files->journal, journal);

    // No argument is not a mistake: there are no files, but no error either, so a caller must
    // check both fields to tell this from a wrong path.
    const auto none = impressora::chooseFromArguments({});
    EXPECT_FALSE(none.files);
    EXPECT_EQ(none.error, "");

    const std::string missing = scratch.path("nada");
    const auto wrong = impressora::chooseFromArguments({missing});
    EXPECT_FALSE(wrong.files);
    EXPECT_EQ(wrong.error, "Pasta ou diário não encontrado: " + missing);

    // More than one argument is refused, even when each would be accepted alone.
    EXPECT_NE(impressora::chooseFromArguments({scratch.folder(), journal}).error, "");
}

// One setting is enough to find a printer. The tape's folder then supplies the paths left unset:
// with only papel.txt given, the journal is journal.txt beside it.
TEST_F(PrinterFolder, TheDriversSettingsAndTheOnesLeftOutBesideThem)
{
    EXPECT_FALSE(impressora::filesFromEnvironment()) << "none set";
    const std::string tape = scratch.path("papel.txt");
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_TAPE", tape.c_str());
    // Set but empty, which differs from not set: where the platform keeps the difference, the
    // control path stays empty instead of falling back to the tape's folder.
    vprinter::test::setEnvironment("VIRTUAL_PRINTER_CONTROL", "");
    const auto files = impressora::filesFromEnvironment();
    ASSERT_TRUE(files);
    EXPECT_EQ(files->tape, tape);
    EXPECT_EQ(files->journal, fiscal::os::joined(scratch.folder(), "journal.txt"));
    EXPECT_EQ(files->state, fiscal::os::joined(scratch.folder(), "state.txt"));
#ifndef _WIN32
    // Set empty: no such file, as for the drivers. (An empty value unsets a
    // variable on Windows.)
    EXPECT_EQ(files->control, "");
#endif
    // Named after the folder that holds the tape, not after the tape file.
    EXPECT_EQ(files->name, fiscal::os::fileNameOf(scratch.folder()));
}

TEST_F(PrinterFolder, TheProgramsFoldersAsTheDriversPlaceThem)
{
    // Points the user's folder at the scratch folder until the end of the test, so the real
    // programs' folders are neither read nor changed.
    ScopedEnvironment user(vprinter::test::kUserFolderVariable, scratch.folder().c_str());
    const auto folders = impressora::knownFolders();
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].program, "cupomtef");
    EXPECT_EQ(folders[1].program, "Kesta");
#ifdef _WIN32
    EXPECT_EQ(folders[0].folder, scratch.folder() + "\\FiscalPrinterTools\\cupomtef");
    EXPECT_EQ(folders[1].folder, scratch.folder() + "\\FiscalPrinterTools\\Kesta");
#else
    EXPECT_EQ(folders[0].folder, scratch.folder() + "/fiscal-printer-tools/cupomtef");
    EXPECT_EQ(folders[1].folder, scratch.folder() + "/fiscal-printer-tools/Kesta");
#endif
}

// The window watches the files the printer has: a journal alone, that one.
TEST_F(PrinterFolder, TheWatchedFilesAreThoseThePrinterHas)
{
    const impressora::PrinterFiles folder = impressora::filesInFolder(scratch.folder());
    // Compared as a vector, so the order counts as well: tape, journal, state, control.
    EXPECT_EQ(impressora::watchedPaths(folder),
              (std::vector<std::string>{folder.tape, folder.journal, folder.state, folder.control}));
    const impressora::PrinterFiles alone = impressora::journalAlone(scratch.path("tap.txt"));
    EXPECT_EQ(impressora::watchedPaths(alone), std::vector<std::string>{alone.journal}) << "no empty path watched";
}

// A known folder the program has not made yet is named, not opened empty.
TEST_F(PrinterFolder, AKnownFolderOpensWhenItIsThere)
{
    ScopedEnvironment user(vprinter::test::kUserFolderVariable, scratch.folder().c_str());
    // An unknown program gives no value at all, while a known one whose folder is absent gives a
    // value that holds no files and names the folder in missing.
    EXPECT_EQ(impressora::openKnownFolder("outro"), std::nullopt) << "not a known program";
    for (const impressora::KnownFolder &known : impressora::knownFolders()) {
        SCOPED_TRACE(known.program);
        const std::optional<impressora::KnownOpening> missing = impressora::openKnownFolder(known.program);
        ASSERT_TRUE(missing);
        EXPECT_FALSE(missing->files) << "the folder is not there yet";
        EXPECT_EQ(missing->missing, known.folder);

        // Creates the parent folders too, as the scratch folder starts without them. The same call
        // is then repeated and must now find the files.
        std::filesystem::create_directories(known.folder);
        const std::optional<impressora::KnownOpening> there = impressora::openKnownFolder(known.program);
        ASSERT_TRUE(there && there->files) << "the folder made";
        EXPECT_EQ(there->files->journal, impressora::filesInFolder(known.folder).journal);
        EXPECT_EQ(there->missing, "");
    }
}

}  // namespace
