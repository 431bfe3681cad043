// The texts of a check record as its printed check shows them, and the choice of checks by number.
#include "print/FACE.h"

#include "data/DEFAULT.h"
#include "data/TAMOUNT2.h"
#include "data/VAILDATE.h"

#include <algorithm>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// A detail field that holds something: not empty, not the blank "n/a".
bool FFilled(const char *text) {
    // The callers pass a field that exists, since the text is read at once; a null detail has to
    // be ruled out before the call, as FCheckFace does.
    return text[0] != '\0' && std::strcmp(text, "n/a") != 0;
}

// The amount with two decimals, cut as the words cut it ("8.255" is "8.25", as its words are
// "Eight & 25 Cents"): from the text itself, so that no rounding of a binary value shows. A text
// that is no plain number gives the value of its leading number.
std::string FAmountNumber(const char *amount) {
    if (!FAmountValidate(amount)) {
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", FAmountValue(amount));
        return number;
    }
    // Sign, whole part and cents are taken apart as text. "-007.5" gives "-", "7" and "5", which
    // the padding makes "50", so the result is "-7.50".
    const char *p = amount;
    std::string sign;
    if (*p == '-' || *p == '+')
        sign = *p++ == '-' ? "-" : "";
    std::string whole;
    while (std::isdigit((unsigned char)*p))
        whole += *p++;
    // Leading zeros go. For "000" the search finds nothing and min turns that into the length, so
    // the whole part ends up empty and the return line prints "0" for it.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    std::string cents;
    if (*p == '.')
        for (p++; std::isdigit((unsigned char)*p) && cents.size() < 2; p++)
            cents += *p;
    cents.resize(2, '0');
    // A negative amount cut down to nothing loses its sign: "-0.004" prints as "0.00", not
    // "-0.00".
    if (whole.empty() && cents == "00")
        sign.clear();
    return sign + (whole.empty() ? "0" : whole) + "." + cents;
}

} // namespace

CheckFace FCheckFace(const MainStruct &check) {
    CheckFace face;
    face.payee = check.order;
    face.date = check.date;
    face.amount_number = FAmountNumber(check.amount);
    char words[200];
    FAmountWords(check.amount, words);
    face.amount_words = words;
    const DetailStruct *detail = check.detail;
    // The first address line is pushed in either case, so the address is never an empty list,
    // though its one line can be an empty text.
    face.address.push_back(detail != nullptr && FFilled(detail->name) ? detail->name : check.order);
    // Blank lines are skipped rather than kept as gaps: with "n/a" in address2, address3 follows
    // directly under address1.
    if (detail != nullptr)
        for (const char *line : {detail->address1, detail->address2, detail->address3})
            if (FFilled(line))
                face.address.push_back(line);
    face.memo = check.memo;
    face.check_number = check.number;
    face.notes = check.type;
    return face;
}

std::string FItemText(const LayoutItem &item, const CheckFace &face) {
    switch (item.type) {
    case LayoutItemType::payee: return face.payee;
    case LayoutItemType::date: return face.date;
    case LayoutItemType::notes: return face.notes;
    case LayoutItemType::check_number: return face.check_number;
    case LayoutItemType::memo: return face.memo;
    case LayoutItemType::amount_words: return face.amount_words;
    case LayoutItemType::amount_number: return face.amount_number;
    case LayoutItemType::address: {
        std::string text;
        // The line end goes in front of a line once there is text before it, so the result has
        // none at its end.
        for (const std::string &line : face.address)
            text += (text.empty() ? "" : "\n") + line;
        return text;
    }
    case LayoutItemType::text: return item.text;
    case LayoutItemType::date_format: return item.text.empty() ? "MM/DD/YY" : item.text;
    case LayoutItemType::action:
    case LayoutItemType::picture:
    case LayoutItemType::splits_amount:
    case LayoutItemType::splits_memo:
    case LayoutItemType::splits_account: return "";
    }
    // Reached only by a value that no case names. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point at a new type that has no text here.
    return "";
}

// The result points at the list's own records, so it is good only while those records live.
std::vector<const MainStruct *> FAccountChecks(const MainStruct *first) {
    std::vector<const MainStruct *> checks;
    // The last record is left out even when it is a check, so a list of one record gives no
    // checks.
    for (const MainStruct *r = first; r != nullptr && r->next != nullptr; r = r->next)
        if (r->id == KIND_CHECK)
            checks.push_back(r);
    return checks;
}

namespace {

// The whole text must be a number: "12x", " 12", "+12" and a number too large for a long are
// refused. After a false, value may still have changed ("12x" leaves 12 in it).
bool FWhole(const std::string &text, long &value) {
    const char *begin = text.c_str(), *end = begin + text.size();
    auto [stop, error] = std::from_chars(begin, end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= 0;
}

} // namespace

// "101-110,115" is read as {101, 110} and then {115, 115}. On failure the ranges before the bad
// part stay in the vector, so it is to be used only after a true.
bool FParseNumberRanges(const std::string &text, std::vector<NumberRange> &ranges,
                        std::string &error) {
    ranges.clear();
    size_t start = 0;
    // The test is <= so that a comma at the end still leads to one more, empty part, which is
    // refused; an empty text is refused the same way.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? comma : comma - start);
        size_t dash = part.find('-');
        NumberRange range{};
        // A single number becomes a range of itself. The split is at the first dash, so "1-2-3"
        // leaves "2-3" for the upper end, which is no number.
        bool read = dash == std::string::npos
                        ? FWhole(part, range.from) && (range.to = range.from, true)
                        : FWhole(part.substr(0, dash), range.from) &&
                              FWhole(part.substr(dash + 1), range.to);
        if (!read) {
            error = "not a check number or a range such as 101-110: \"" + part + "\"";
            return false;
        }
        if (range.from > range.to) {
            error = "a range runs from the smaller number to the larger: \"" + part + "\"";
            return false;
        }
        ranges.push_back(range);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

bool FInRanges(const char *number, const std::vector<NumberRange> &ranges) {
    long value;
    std::string digits = number;
    // A number that is not all digits, or is empty, lies in no range. Leading zeros do not matter:
    // "0101" is found in 101-110, whose two ends both belong to it.
    if (!FWhole(digits, value))
        return false;
    for (const NumberRange &r : ranges)
        if (value >= r.from && value <= r.to)
            return true;
    return false;
}
