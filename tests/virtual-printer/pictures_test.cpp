// tape's pictures are the window's own: the same bytes as the window's
// paper export of the same documents.
#include <gtest/gtest.h>

#include <QImage>

#include "cli.h"
#include "dllmarv3.h"
#include "driverenv.h"
#include "marv3global.h"
#include "paperexport.h"
#include "paths.h"
#include "session.h"
#include "qtpictures.h"

namespace {

// Here the real QtPictures draws, and its files are compared with those of the window's own
// export. A failed ASSERT in SetUp keeps the test body from running on a half-made tape.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        marv3::resetForTests();
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", files.statePath().c_str());
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_CONTROL", files.controlPath().c_str());
        ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
        ASSERT_EQ(FormaPagamento("01", "CHEQUE"), DLLMARV3_ACCEPTED);
        // Two sales, so that the last document and the whole roll are different pictures.
        for (int sale = 0; sale < 2; ++sale) {
            ASSERT_EQ(VendaItem("86", "CAFE", "0001000", "10", "00", "UN", "1"), DLLMARV3_ACCEPTED);
            ASSERT_EQ(Pagamento("01", "Dinheiro", "0100", "1"), DLLMARV3_ACCEPTED);
            ASSERT_EQ(FechaCupom("OPERADOR"), DLLMARV3_ACCEPTED);
        }
    }
    void TearDown() override { marv3::resetForTests(); }

    std::string folder() const { return fiscal::os::folderOf(files.tapePath()); }

    // What the window saves of documents [first, last].
    // `withCuts`: with the power cuts' marks, as the window saves it.
    std::string windowSaved(std::size_t first, std::size_t last, impressora::PaperFormat format,
                            const std::string &name, bool withCuts = true)
    {
        // A new session for each picture, refreshed so that it holds the files as they are now,
        // including coupons and cuts made since SetUp.
        impressora::Session view(impressora::filesInFolder(folder()));
        view.refresh();
        const std::string path = fiscal::os::joined(folder(), name);
        // savePaper answers an empty text when it succeeded and the reason when not. The range
        // counts from 0 and includes both ends.
        EXPECT_EQ(impressora::qt::savePaper(view.tape(), impressora::qt::paperLook(), first, last, format,
                                        QString::fromStdString(path),
                                        withCuts ? view.powerCuts() : std::vector<std::size_t>{})
                      .toStdString(),
                  "");
        return vprinter::test::DriverFiles::text(path);
    }

    vprinter::test::DriverFiles files;
    vpcli::QtPictures pictures{PICTURES_MODULE};
};

TEST_F(Pictures, ADocumentAndTheRollAreTheWindowsPictures)
{
    impressora::Session view(impressora::filesInFolder(folder()));
    view.refresh();
    const std::size_t documents = view.tape().documentCount();
    ASSERT_GE(documents, 2u);

    // tape without --document or --all takes the last document, which is index documents - 1 on
    // the window's side.
    const std::string last = fiscal::os::joined(folder(), "last.png");
    const auto ran = vpcli::test::ran({"--printer", folder(), "tape", "--output", last}, pictures);
    ASSERT_EQ(ran.status, vpcli::kDone) << ran.err;
    const std::string saved = vprinter::test::DriverFiles::text(last);
    EXPECT_EQ(saved, windowSaved(documents - 1, documents - 1, impressora::PaperFormat::Png, "window-last.png"));
    // Two broken files could be equal byte for byte, so the picture must also load.
    EXPECT_FALSE(QImage(QString::fromStdString(last)).isNull());

    const std::string roll = fiscal::os::joined(folder(), "roll.png");
    ASSERT_EQ(vpcli::test::ran({"--printer", folder(), "tape", "--all", "--output", roll}, pictures).status,
              vpcli::kDone);
    EXPECT_EQ(vprinter::test::DriverFiles::text(roll),
              windowSaved(0, documents - 1, impressora::PaperFormat::Png, "window-roll.png"));
    // The roll holds the last document and more, so it must be taller; equal heights would mean
    // --all was ignored.
    EXPECT_GT(QImage(QString::fromStdString(roll)).height(), QImage(QString::fromStdString(last)).height());
}

// The marks of where the power went, as the window draws them.
TEST_F(Pictures, TheRollShowsWhereThePowerWentAsTheWindowDoes)
{
    ASSERT_EQ(VendaItem("86", "CAFE", "0001000", "10", "00", "UN", "1"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(Pagamento("01", "Dinheiro", "0100", "1"), DLLMARV3_ACCEPTED);
    // The two closes in SetUp came before this line was written and do not count, so #1 is the
    // very next FechaCupom.
    vprinter::test::DriverFiles::write(files.controlPath(), "power-off at FechaCupom#1\n");
    // The answer is not checked, as the power goes during this call; the count of cuts below shows
    // that it did.
    FechaCupom("OPERADOR");
    impressora::Session view(impressora::filesInFolder(folder()));
    view.refresh();
    ASSERT_EQ(view.powerCuts().size(), 1u) << "the power went once";
    const std::size_t documents = view.tape().documentCount();

    const std::string roll = fiscal::os::joined(folder(), "roll.png");
    ASSERT_EQ(vpcli::test::ran({"--printer", folder(), "tape", "--all", "--output", roll}, pictures).status,
              vpcli::kDone);
    const std::string saved = vprinter::test::DriverFiles::text(roll);
    EXPECT_EQ(saved, windowSaved(0, documents - 1, impressora::PaperFormat::Png, "window-roll.png"));
    // The check above would also pass if neither side drew a mark. Saving the same roll without
    // cuts must give other bytes, which shows that the mark is in the picture.
    EXPECT_NE(saved, windowSaved(0, documents - 1, impressora::PaperFormat::Png, "unmarked.png", false))
        << "the mark drawn";
}

TEST_F(Pictures, APdfIsWritten)
{
    const std::string pdf = fiscal::os::joined(folder(), "first.pdf");
    const auto ran = vpcli::test::ran({"--printer", folder(), "tape", "--document", "1", "--output", pdf}, pictures);
    ASSERT_EQ(ran.status, vpcli::kDone) << ran.err;
    // Only the opening signature is checked, not the bytes against the window's, since a PDF can
    // carry the time it was made.
    EXPECT_TRUE(vprinter::test::DriverFiles::text(pdf).starts_with("%PDF-"));
}

}  // namespace
