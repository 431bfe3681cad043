// What a check shows: the texts of a check record that the items of a layout print, as the
// account holds them (Windows-1252), and the checks of an account to print.
#pragma once

#include "data/INIT.h"
#include "print/LAYOUT.h"

#include <string>
#include <vector>

struct CheckFace {
    std::string payee;                // the record's order ("Pay to the order of")
    std::string date;                 // as typed
    std::string amount_number;        // with two decimals, cut as the words are: "25.00"
    std::string amount_words;         // the check form's words: "Twenty Five & 00 Cents"
    std::vector<std::string> address; // the payee's name and up to three address lines
    std::string memo;
    std::string check_number;
    std::string notes; // the type
};

// The face of a check record. The address is its detail's name and address lines, those that
// are filled in ("n/a" is the detail's blank); without a name there, the payee's name heads it.
CheckFace FCheckFace(const MainStruct &check);

// The text an item prints for a check: its field of the face, the address one line under the
// other, a TEXT's Text_N, the date's format for DATE_FORMAT (its Text_N, or "MM/DD/YY"); empty for
// a picture, the action and the split lists, which a checkbook's check does not have.
std::string FItemText(const LayoutItem &item, const CheckFace &face);

// The checks of the list from `first` up to the pending record (the first without a next), in
// list order.
std::vector<const MainStruct *> FAccountChecks(const MainStruct *first);

// A list of check numbers such as "101-110,115": the ranges, each from <= to. False with the
// reason when it is not one.
struct NumberRange {
    long from, to;
};
bool FParseNumberRanges(const std::string &text, std::vector<NumberRange> &ranges,
                        std::string &error);
// Whether a check's number (its digits, as typed) falls in one of the ranges.
bool FInRanges(const char *number, const std::vector<NumberRange> &ranges);
