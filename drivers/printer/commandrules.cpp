/*
 * Answers from one constant table whether a command fits the document's state, which precheck it
 * needs and whether it counts as a fiscal document. The command's enum value picks the row and the
 * state's value picks the answer within it, so nothing is searched and no state is kept.
 * Compile-time checks tie the table to both enums. The functions only report: running the precheck
 * and acting on the answer is left to the caller.
 */
#include "commandrules.h"

#include <array>
#include <cstddef>

namespace vprinter {
namespace {

// A new DocState needs a new column in every row. The static_assert below catches a stale count,
// but not a short row: a missing answer would silently become the Result whose value is 0.
constexpr std::size_t kStates = 6;  // DocState's values, in their order

// One command's row. The answers are found by position, so their order has to follow DocState.
struct Rule {
    Command command;
    Precheck precheck;
    bool document;  // a fiscal document: refused once the fiscal memory is full
    std::array<Result, kStates> answers;  // by DocState
};

constexpr Result Ok = Result::Ok;
constexpr Result Seq = Result::OutOfSequence;
constexpr Result Header = Result::HeaderAlreadyPrinted;
constexpr Result Totalled = Result::AlreadyTotalled;
constexpr Result NoSale = Result::NoSale;
constexpr Result NotPaid = Result::NotPaid;
constexpr Result NoItem = Result::NoItemToDiscount;
constexpr Result ItemCancel = Result::BadItemCancel;
constexpr Result CouponCancel = Result::BadCouponCancel;

using enum Precheck;
constexpr bool Doc = true;
constexpr bool Free = false;  // accepted with a full fiscal memory

// clang-format off
constexpr Rule kRules[] = {
    //                             precheck            doc   none      coupon      item sold  paying    paid      linked
    {Command::PrintHeader,         Fiscal,             Doc,  {Ok,       Header,     Header,    Header,   Header,   Seq}},
    {Command::OpenCoupon,          Fiscal,             Doc,  {Ok,       Seq,        Seq,       Seq,      Seq,      Seq}},
    {Command::SellItem,            Fiscal,             Doc,  {Seq,      Ok,         Ok,        Totalled, Totalled, Seq}},
    {Command::SellItemOpening,     Fiscal,             Doc,  {Ok,       Ok,         Ok,        Totalled, Totalled, Seq}},
    {Command::CancelItem,          Fiscal,             Doc,  {NoSale,   ItemCancel, Ok,        Totalled, Totalled, Seq}},
    {Command::DiscountItem,        Fiscal,             Doc,  {NoItem,   NoItem,     Ok,        Totalled, Totalled, Seq}},
    {Command::AdjustSubtotal,      Fiscal,             Doc,  {NoSale,   NoSale,     Ok,        Totalled, Totalled, Seq}},
    {Command::Pay,                 Fiscal,             Doc,  {NoSale,   NoSale,     Ok,        Ok,       Seq,      Seq}},
    {Command::CloseDocument,       Fiscal,             Doc,  {Seq,      NotPaid,    NotPaid,   NotPaid,  Ok,       Ok}},
    {Command::CancelCurrentCoupon, FiscalOnPendingDay, Free, {CouponCancel, Ok,     Ok,        Ok,       Ok,       CouponCancel}},
    {Command::CancelLastCoupon,    Fiscal,             Doc,  {Ok,       Seq,        Seq,       Seq,      Seq,      Seq}},
    {Command::LinkedReceipt,       Fiscal,             Doc,  {Ok,       Seq,        Seq,       Seq,      Seq,      Seq}},
    {Command::FreeText,            Fiscal,             Doc,  {Seq,      Seq,        Seq,       Seq,      Seq,      Ok}},
    {Command::XReading,            FiscalOnPendingDay, Free, {Ok,       Seq,        Seq,       Seq,      Seq,      Seq}},
    {Command::ZReduction,          FiscalOnPendingDay, Doc,  {Ok,       Seq,        Seq,       Seq,      Seq,      Seq}},
    {Command::FeedPaper,           Mechanism,          Free, {Ok,       Ok,         Ok,        Ok,       Ok,       Ok}},
    {Command::LoadTable,           None,               Free, {Ok,       Seq,        Seq,       Seq,      Seq,      Seq}},
};
// clang-format on

static_assert(static_cast<std::size_t>(DocState::LinkedReceiptOpen) + 1 == kStates);

// Proves that row i belongs to the command with value i, since ruleOf indexes without looking at
// the command field. LoadTable stands for the last command here; one added after it needs this
// return changed as well as a new row.
constexpr bool rowsInCommandOrder()
{
    for (std::size_t i = 0; i < std::size(kRules); ++i)
        if (static_cast<std::size_t>(kRules[i].command) != i)
            return false;
    return std::size(kRules) == static_cast<std::size_t>(Command::LoadTable) + 1;
}
static_assert(rowsInCommandOrder(), "one row per command, in the order of Command");

// There is no range check, so the value must be one of the named commands.
const Rule &ruleOf(Command command) { return kRules[static_cast<std::size_t>(command)]; }

}  // namespace

Precheck precheckOf(Command command) { return ruleOf(command).precheck; }

// False for cancelling the current coupon, the X reading, paper feed and table loading, so a full
// memory does not block an open coupon from being cancelled.
bool makesFiscalDocument(Command command) { return ruleOf(command).document; }

Result stateAnswer(Command command, DocState state)
{
    // For example, Pay gives Ok in column 2 (item sold) but OutOfSequence in column 4 (paid),
    // while SellItem in column 4 gives AlreadyTotalled.
    return ruleOf(command).answers[static_cast<std::size_t>(state)];
}

}  // namespace vprinter
