// status --json read back by a strict JSON reader (Qt's): one object, its
// members as the README lists them, the values those of the files.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli.h"
#include "control.h"
#include "dllmarv3.h"
#include "driverenv.h"
#include "json.h"
#include "marv3global.h"
#include "memoryfile.h"
#include "paths.h"

namespace {

// Uses EXPECT because ASSERT needs a function returning void. Text that cannot be read gives an
// empty object, and the caller's own checks then fail too.
QJsonObject parsed(const std::string &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text;
    EXPECT_TRUE(document.isObject()) << text;
    return document.object();
}

TEST(Json, TextsAreEscapedAndStayUtf8)
{
    vpcli::JsonWriter json;
    // The nul is added as a string of its own: a literal turned into std::string would end at it,
    // and the rest would never be tested.
    const std::string awkward = std::string("quote \" backslash \\ tab \t line \n bell \x07 nul ") +
                                std::string(1, '\0') + " ção";
    // The awkward text is both key and value, since both need escaping. The lone byte E9 is not
    // valid UTF-8, so it must be read as cp1252 and come out as é, while the UTF-8 text in awkward
    // stays unchanged.
    json.beginObject().key(awkward).value(awkward).key("cp1252").value("caf\xE9").endObject();
    const QJsonObject object = parsed(json.text());
    EXPECT_EQ(object.value(QString::fromStdString(awkward)).toString().toStdString(), awkward);
    EXPECT_EQ(object.value("cp1252").toString(), QString::fromUtf8("café"));
}

TEST(Json, NestingAndEmptiesAreWellFormed)
{
    vpcli::JsonWriter json;
    // Covers where commas go: after an empty array or object, between values of different kinds,
    // and after a nested close. An optional without a value is written as null, its key kept.
    json.beginObject().key("a").beginArray().endArray().key("b").beginObject().endObject()
        .key("c").beginArray().value(1).null().value(true).beginObject().key("d").value("e").endObject()
        .endArray().key("f").optional(std::nullopt).endObject();
    EXPECT_EQ(json.text(), R"({"a":[],"b":{},"c":[1,null,true,{"d":"e"}],"f":null})");
}

class JsonStatus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver keeps its state for the whole process, so each case resets it before pointing
        // it at its own files.
        marv3::resetForTests();
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_STATE", files.statePath().c_str());
        vprinter::test::setEnvironment("VIRTUAL_PRINTER_CONTROL", files.controlPath().c_str());
    }
    void TearDown() override { marv3::resetForTests(); }
    vprinter::test::DriverFiles files;
    vpcli::test::NotedPictures pictures;
};

TEST_F(JsonStatus, IsOneObjectWithTheMemoryConditionsAndLastDocument)
{
    // Five calls, which is the count expected under "calls" below. The coupon is paid but not
    // closed, so the memory must report the document as "paid".
    ASSERT_EQ(InicializaDLL("COM1"), DLLMARV3_OK);
    ASSERT_EQ(CargaAliquota("01", "1200"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(FormaPagamento("01", "CHEQUE"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(VendaItem("0000000000086", "CAFE", "0001000", "10", "01", "UN", "1"), DLLMARV3_ACCEPTED);
    ASSERT_EQ(Pagamento("01", "Dinheiro", "0100", "1"), DLLMARV3_ACCEPTED);
    vprinter::test::DriverFiles::write(files.controlPath(), "# mine\npaper-low\npaper-gone\n");

    const std::string folder = fiscal::os::folderOf(files.tapePath());
    const vpcli::test::Ran ran = vpcli::test::ran({"--printer", folder, "status", "--json"}, pictures);
    ASSERT_EQ(ran.status, vpcli::kDone) << ran.err;
    const QJsonObject status = parsed(ran.out);
    EXPECT_EQ(status.value("format").toString(), "virtual-printer-status 1");

    const QJsonObject printer = status.value("printer").toObject();
    EXPECT_EQ(printer.value("state").toString().toStdString(), fiscal::os::joined(folder, "state.txt"));
    EXPECT_EQ(printer.value("control-status").toString().toStdString(),
              vprinter::controlStatusPath(fiscal::os::joined(folder, "control")));

    std::string problem;
    // Expected values are read from the state file with the driver's parser, so the JSON is held
    // against what the driver really wrote.
    const auto memory = vprinter::parseMemory(vprinter::test::DriverFiles::text(files.statePath()), problem);
    ASSERT_TRUE(memory) << problem;
    const QJsonObject m = status.value("memory").toObject();
    EXPECT_EQ(m.value("serial").toString().toStdString(), memory->serial);
    EXPECT_EQ(m.value("coo").toInt(), memory->coo);
    EXPECT_EQ(m.value("reductions").toInt(), memory->reductions);
    EXPECT_EQ(m.value("reduction-limit").toInt(), memory->reductionLimit);
    EXPECT_EQ(m.value("document").toString(), "paid");
    // The sale opened the day, so dayOpen holds a date here. No reduction was made, so
    // last-reduction-day must be null and not an empty text.
    EXPECT_EQ(m.value("day-open").toString().toStdString(), vprinter::isoDate(*memory->dayOpen));
    EXPECT_TRUE(m.value("last-reduction-day").isNull());
    ASSERT_EQ(m.value("items").toArray().size(), 1);
    EXPECT_EQ(m.value("items").toArray()[0].toObject().value("code").toString(), "0000000000086");
    // Amounts are read with toInteger, which gives 64 bits, where toInt would stop at int.
    EXPECT_EQ(m.value("items").toArray()[0].toObject().value("total").toInteger(), memory->items[0].total);
    ASSERT_EQ(m.value("payments").toArray().size(), 1);
    // The digits passed to the driver come back as plain whole numbers: "0100" as 100, and the
    // rate "1200" as 1200 hundredths.
    EXPECT_EQ(m.value("payments").toArray()[0].toObject().value("amount").toInteger(), 100);
    EXPECT_EQ(m.value("rates").toArray()[0].toObject().value("hundredths").toInteger(), 1200);
    EXPECT_EQ(m.value("forms").toArray()[0].toObject().value("name").toString(), "CHEQUE");
    EXPECT_TRUE(status.value("memory-problem").isNull());

    const QJsonArray conditions = status.value("conditions").toArray();
    // Two, not three: the comment is not listed, yet it still counts in the line numbers.
    ASSERT_EQ(conditions.size(), 2);
    EXPECT_EQ(conditions[0].toObject().value("line").toInt(), 2);
    EXPECT_EQ(conditions[0].toObject().value("text").toString(), "paper-low");
    EXPECT_TRUE(conditions[0].toObject().value("problem").isNull());
    EXPECT_EQ(conditions[1].toObject().value("state").toString(), "unreadable");
    EXPECT_EQ(conditions[1].toObject().value("problem").toString().toStdString(),
              vprinter::checkControlLine("paper-gone"));

    EXPECT_EQ(status.value("calls").toInt(), 5);
    const QJsonObject tape = status.value("tape").toObject();
    const QJsonObject last = tape.value("last").toObject();
    // Documents are numbered from 1, so the last one's number equals their count.
    EXPECT_EQ(last.value("number").toInt(), tape.value("documents").toInt());
    const QJsonArray lines = last.value("lines").toArray();
    const auto printed = files.tape();
    ASSERT_FALSE(lines.isEmpty());
    // Holds although the coupon is still open: what has been printed of it already counts as the
    // last document.
    EXPECT_EQ(lines.last().toString().toStdString(), printed.back());
    // The unreadable control line is told in its own condition's "problem" and does not show up in
    // this list.
    EXPECT_TRUE(status.value("problems").toArray().isEmpty());
}

TEST_F(JsonStatus, ANewPrinterHasNoMemoryAndNoDocument)
{
    const std::string folder = fiscal::os::folderOf(files.tapePath());
    // No driver call was made, so there is no memory yet. That is a normal state: the command
    // answers kDone and memory-problem stays null, unlike a state file that is there but cannot be
    // parsed.
    const vpcli::test::Ran ran = vpcli::test::ran({"--printer", folder, "status", "--json"}, pictures);
    ASSERT_EQ(ran.status, vpcli::kDone) << ran.err;
    const QJsonObject status = parsed(ran.out);
    EXPECT_TRUE(status.value("memory").isNull());
    EXPECT_TRUE(status.value("memory-problem").isNull());
    EXPECT_TRUE(status.value("tape").toObject().value("last").isNull());
    EXPECT_EQ(status.value("conditions").toArray().size(), 0);
}

}  // namespace
