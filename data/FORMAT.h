// The account file's grammar, written once: its keywords, and the parts of each kind's record in
// the file's order with the fields they are read into. The reader (data/LOAD), the writer
// (data/SAVE), `twk check` (cli/CHECK) and the export walk these tables.
//
// The file: "TWK"; four lines of a balance keyword and its starting balance; "TYPE_BEGIN", the
// type names, "TYPE_END"; then the records, each beginning a line with its kind's keyword
// (data/KINDS.h) followed by its parts. Tokens are separated by white space; a text is one token,
// its spaces written as "_" and an empty text as "_" alone.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "data/INIT.h"

namespace format {

inline constexpr std::string_view kMagic = "TWK";
inline constexpr std::string_view kTypeBegin = "TYPE_BEGIN";
inline constexpr std::string_view kTypeEnd = "TYPE_END";
inline constexpr std::string_view kDetail = "DETAIL";
inline constexpr std::string_view kNoDetail = "NO_DETAIL";

// The starting balances in the file's order, each a text of kBalanceCapacity with its
// terminator. The reader takes them by their place, not by their keyword.
inline constexpr int kBalanceCount = 4;
inline constexpr std::string_view kBalanceKeywords[kBalanceCount] = {
    "CHECKING_STARTING_BALANCE", "SAVINGS_STARTING_BALANCE", "MONEY_STARTING_BALANCE",
    "CREDITCARD_STARTING_BALANCE"};
inline constexpr size_t kBalanceCapacity = 20;

// The type section holds at most kTypeRows names (data/INIT.h), each cut to kTypeNameSize.

// What a text holds, for the checks of `twk check`.
enum class Value : unsigned char {
    text,
    date,
    amount,          // a number, never empty
    amount_or_empty, // a number, or nothing
};

// A text of a record (S: MainStruct, CDepositStruct or DetailStruct): its name in words, where it
// lies in S, how many characters it holds with its terminator, and what it holds.
template <typename S> struct Field {
    const char *name;
    size_t offset;
    size_t capacity;
    Value value = Value::text;

    char *In(S &s) const { return reinterpret_cast<char *>(&s) + offset; }
    const char *In(const S &s) const { return reinterpret_cast<const char *>(&s) + offset; }
};

// The parts of a record in the file's order.
enum class Part : unsigned char {
    text,     // a text of the record (`field`)
    mark,     // a one-character mark, 'y' or 'n' (`field`, of capacity 1)
    deposit,  // the breakdown: kDepositFields, the end of the line, kDepositDetails details
    line_end, // the end of the record's first line (written, not read)
    detail,   // kDetail and kDetailFields, or kNoDetail; then the end of the line
};

struct RecordPart {
    Part part = Part::text;
    Field<MainStruct> field{};
};

// The texts of a record, and its marks.
inline constexpr Field<MainStruct> kNumber{"number", offsetof(MainStruct, number),
                                           sizeof MainStruct::number};
inline constexpr Field<MainStruct> kDate{"date", offsetof(MainStruct, date),
                                         sizeof MainStruct::date, Value::date};
inline constexpr Field<MainStruct> kPayee{"payee", offsetof(MainStruct, order),
                                          sizeof MainStruct::order};
inline constexpr Field<MainStruct> kAmount{"amount", offsetof(MainStruct, amount),
                                           sizeof MainStruct::amount, Value::amount};
inline constexpr Field<MainStruct> kType{"type", offsetof(MainStruct, type),
                                         sizeof MainStruct::type};
inline constexpr Field<MainStruct> kMemo{"memo", offsetof(MainStruct, memo),
                                         sizeof MainStruct::memo};
inline constexpr Field<MainStruct> kCardCode{"card code", offsetof(MainStruct, radio),
                                             sizeof MainStruct::radio};
inline constexpr Field<MainStruct> kCleared{"cleared mark", offsetof(MainStruct, cleared), 1};
inline constexpr Field<MainStruct> kTax{"tax mark", offsetof(MainStruct, tax), 1};

// The breakdown of a deposit: six checks with their amounts, then the cash; then one detail for
// each check.
inline constexpr size_t kDepositChecks = 6;
inline constexpr auto kDepositFields = [] {
    std::array<Field<CDepositStruct>, 2 * kDepositChecks + 1> fields{};
    for (size_t i = 0; i < kDepositChecks; i++) {
        fields[2 * i] = {"check number",
                         offsetof(CDepositStruct, checks) + i * sizeof CDepositStruct::checks[0],
                         sizeof CDepositStruct::checks[0]};
        fields[2 * i + 1] = {"check amount",
                             offsetof(CDepositStruct, amounts) +
                                 i * sizeof CDepositStruct::amounts[0],
                             sizeof CDepositStruct::amounts[0], Value::amount_or_empty};
    }
    fields[2 * kDepositChecks] = {"cash", offsetof(CDepositStruct, cash),
                                  sizeof CDepositStruct::cash, Value::amount_or_empty};
    return fields;
}();
inline constexpr size_t kDepositDetails = kDepositChecks;
static_assert(sizeof CDepositStruct::details / sizeof CDepositStruct::details[0] ==
              kDepositDetails);

// A detail's texts in the file's order. Its memo is not in the file.
inline constexpr Field<DetailStruct> kDetailFields[] = {
    {"detail name", offsetof(DetailStruct, name), sizeof DetailStruct::name},
    {"detail address", offsetof(DetailStruct, address1), sizeof DetailStruct::address1},
    {"detail address", offsetof(DetailStruct, address2), sizeof DetailStruct::address2},
    {"detail address", offsetof(DetailStruct, address3), sizeof DetailStruct::address3},
    {"detail phone", offsetof(DetailStruct, phone), sizeof DetailStruct::phone},
    {"detail comment", offsetof(DetailStruct, comment), sizeof DetailStruct::comment},
};

// The parts of the records of one kind.
struct Layout {
    RecordPart parts[12];
    int count = 0;

    const RecordPart *begin() const { return parts; }
    const RecordPart *end() const { return parts + count; }
};

// A kind's record: its six texts, a card code where the kind has one, the two marks, a breakdown
// where the kind has one; then its detail, which begins a line of its own, but for the piggy
// bank, whose detail follows its marks on the same line.
constexpr Layout FLayoutOf(const KindFacts &kind, bool detail_on_its_line) {
    Layout l;
    for (const Field<MainStruct> &f : {kNumber, kDate, kPayee, kAmount, kType, kMemo})
        l.parts[l.count++] = {Part::text, f};
    if (kind.hasRadio)
        l.parts[l.count++] = {Part::text, kCardCode};
    l.parts[l.count++] = {Part::mark, kCleared};
    l.parts[l.count++] = {Part::mark, kTax};
    if (kind.hasDeposit)
        l.parts[l.count++] = {Part::deposit};
    else if (detail_on_its_line)
        l.parts[l.count++] = {Part::line_end};
    l.parts[l.count++] = {Part::detail};
    return l;
}

inline constexpr auto kLayouts = [] {
    struct {
        Layout of[kKindCount + 1];
    } layouts{};
    for (short id = 1; id <= kKindCount; id++)
        layouts.of[id] = FLayoutOf(kKinds[id], id != KIND_CASH_PIGGYBANK);
    return layouts;
}();

// The layout of kind `id`, 1 to kKindCount.
constexpr const Layout &FLayout(short id) {
    return kLayouts.of[id];
}

} // namespace format
