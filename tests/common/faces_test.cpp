// The driver faces as data: each code's name and sentence (Dllmarv3's slot
// by slot as documented), the functions as the build's lists have them,
// which answers fail, and which make a connection's handle.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dllmarv3.h"
#include "dllq7.h"
#include "documentedcodes.h"
#include "faces.h"

namespace {

using fiscal::faces::allFaces;
using fiscal::faces::Code;
using fiscal::faces::Face;

TEST(Faces, EveryCodeHasItsFacesNameAndASentenceAndIsFoundByItsValue)
{
    for (const Face *face : allFaces()) {
        SCOPED_TRACE(face->name);
        // The face's name in upper case plus an underscore must open each code's name. The cast to
        // unsigned char is needed because toupper is undefined for negative values.
        std::string prefix = face->name;  // "DllQ7": DLLQ7_...
        for (char &c : prefix)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        prefix += '_';
        // Both sets are new for each face, so two faces may use the same value, but one face may
        // not list it twice.
        std::set<std::string_view> names;
        std::set<std::int32_t> values;
        ASSERT_FALSE(face->codes.empty());
        for (const Code &code : face->codes) {
            SCOPED_TRACE(code.value);
            EXPECT_TRUE(code.name.starts_with(prefix)) << code.name;
            EXPECT_FALSE(code.sentence.empty()) << "every code listed has its sentence";
            // insert reports false in second when the element was already there.
            EXPECT_TRUE(names.insert(code.name).second) << "a name used twice: " << code.name;
            EXPECT_TRUE(values.insert(code.value).second) << "a value listed twice";
            // Compares addresses: the lookup must give this very entry, and not another one with
            // the same value.
            EXPECT_EQ(face->code(code.value), &code);
        }
    }
}

TEST(Faces, Dllmarv3SlotsHoldTheDocumentedSentences)
{
    const Face &face = fiscal::faces::dllmarv3Face();
    std::set<std::int32_t> documented;
    for (const documented::CodeCase &c : documented::kCases) {
        SCOPED_TRACE(c.code);
        documented.insert(c.code);
        const Code *code = face.code(c.code);
        // A slot documented without text must be absent from the face, so the lookup gives null.
        // Stopping here on a mismatch also ensures that a code found below has a text to compare
        // with.
        ASSERT_EQ(code != nullptr, c.text.has_value());
        if (code) {
            EXPECT_EQ(code->sentence, *c.text);
        }
    }
    // Looks from the other side: the documented table itself must cover each slot from 0 up to
    // DLLMARV3_CODE_SLOTS, so a slot left out of it cannot pass unseen.
    for (std::int32_t slot = 0; slot < DLLMARV3_CODE_SLOTS; ++slot)
        EXPECT_TRUE(documented.count(slot)) << "slot " << slot << " is documented, with or without text";
}

// The build's PE check list of a face ("name count" each), against the
// face's functions as the compiler typed them.
std::vector<std::string> listed(const char *list)
{
    // Splits at commas and trims nothing: "A 1,B 2" gives "A 1" and "B 2". An empty list gives no
    // rows.
    std::vector<std::string> rows;
    std::istringstream in(list);
    for (std::string row; std::getline(in, row, ',');)
        rows.push_back(row);
    return rows;
}

TEST(Faces, FunctionsAreTheBuildsListsAndEachIsFoundInItsFaceAlone)
{
    const struct {
        const Face &face;
        const char *list;
    } rows[] = {{fiscal::faces::dllq7Face(), FACES_Q7_LISTED},
                {fiscal::faces::dllmarv3Face(), FACES_MARV3_LISTED}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.face.name);
        std::vector<std::string> functions;
        for (const auto &function : row.face.functions) {
            // Name and parameter count make one entry, so a function that gains or loses a
            // parameter no longer matches its list.
            functions.push_back(std::string(function.name) + " " + std::to_string(function.params.size()));
            // Looked up both ways: from the name to its face, and within the face to this same
            // entry. The inner loop then makes sure that no other face knows the name.
            EXPECT_EQ(fiscal::faces::faceOf(function.name), &row.face);
            EXPECT_EQ(row.face.find(function.name), &function);
            for (const Face *other : allFaces()) {
                if (other != &row.face) {
                    EXPECT_EQ(other->find(function.name), nullptr) << function.name;
                }
            }
        }
        // Vectors compare element by element, so the list must also keep the face's order.
        EXPECT_EQ(functions, listed(row.list));
    }
    EXPECT_EQ(fiscal::faces::faceOf("printf"), nullptr);
}

// One call's answer and how it should be judged. The face is held by reference and compared in
// place, so it must outlive the rows.
struct Answer {
    const Face &face;
    const char *function;
    std::int32_t code;
    bool fails;
    bool handle;
};

// Shows a failing row as face, function and code, in the form "face function = 3".
void PrintTo(const Answer &a, std::ostream *out) { *out << a.face.name << " " << a.function << " = " << a.code; }

// These two must stay above kAnswers. Dynamic initialisation within one source file runs in order
// of definition, and the rows bind to the faces through these references.
const Face &q7 = fiscal::faces::dllq7Face();
const Face &marv3 = fiscal::faces::dllmarv3Face();

// The same code can be judged differently by function: DLLMARV3_COUPON_OPEN is a failure from
// VendaItem but an ordinary state from EstadoImpressora. Handles depend on the function too: 0 and
// 3 from DLLQ7_IniciaDriver are handles, while 1 from DLLQ7_EncerraDriver is not. The -99 row
// checks a bare number in place of a named code.
const Answer kAnswers[] = {
    {q7, "DLLQ7_IniciaDriver", 0, false, true},
    {q7, "DLLQ7_IniciaDriver", 3, false, true},
    {q7, "DLLQ7_IniciaDriver", DLLQ7_E_PORT, true, false},
    {q7, "DLLQ7_ExecutaComando", DLLQ7_OK, false, false},
    {q7, "DLLQ7_ExecutaComando", DLLQ7_E_PAPER_OUT, true, false},
    {q7, "DLLQ7_ExecutaComando", -99, true, false},
    {q7, "DLLQ7_EncerraDriver", 1, false, false},
    {marv3, "InicializaDLL", DLLMARV3_OK, false, false},
    {marv3, "InicializaDLL", DLLMARV3_E_ALREADY_INITIALISED, true, false},
    {marv3, "VendaItem", DLLMARV3_ACCEPTED, false, false},
    {marv3, "VendaItem", DLLMARV3_E_DAY_CLOSED, true, false},
    {marv3, "VendaItem", DLLMARV3_COUPON_OPEN, true, false},
    {marv3, "VendaItem", -1, true, false},
    {marv3, "EstadoImpressora", DLLMARV3_ACCEPTED, false, false},
    {marv3, "EstadoImpressora", DLLMARV3_COUPON_OPEN, false, false},
    {marv3, "EstadoImpressora", DLLMARV3_ITEM_SOLD, false, false},
    {marv3, "EstadoImpressora", DLLMARV3_IN_PAYMENT, false, false},
    {marv3, "EstadoImpressora", DLLMARV3_LINKED_RECEIPT_OPEN, false, false},
    {marv3, "EstadoImpressora", DLLMARV3_E_PAPER, true, false},
    {marv3, "EstadoImpressora", DLLMARV3_E_DAY_CLOSED, true, false},
};

class FaceAnswers : public ::testing::TestWithParam<Answer> {};

// Failure and handle are checked apart, since an answer can be neither, as DLLQ7_OK from
// DLLQ7_ExecutaComando is.
TEST_P(FaceAnswers, FailOrMakeAHandleAsTheirFaceSays)
{
    const Answer &a = GetParam();
    EXPECT_EQ(a.face.fails(a.function, a.code), a.fails) << "failure";
    EXPECT_EQ(a.face.makesHandle(a.function, a.code), a.handle) << "handle";
}

INSTANTIATE_TEST_SUITE_P(Table, FaceAnswers, ::testing::ValuesIn(kAnswers));

// A face has one offline code for all its functions. It must count as a failure even for one like
// EstadoImpressora, which accepts several codes as ordinary states.
TEST(Faces, TheOfflineAnswerFailsEveryFunctionAndHasASentence)
{
    for (const Face *face : allFaces()) {
        SCOPED_TRACE(face->name);
        // The code has to be among the face's listed ones; the first test checks that those have a
        // sentence.
        ASSERT_NE(face->code(face->offline), nullptr);
        for (const auto &function : face->functions)
            EXPECT_TRUE(face->fails(function.name, face->offline)) << function.name;
    }
}

}  // namespace
