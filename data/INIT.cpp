// Blank records, freeing the list, the ledger lookups and the start-up type table.
#include "INIT.h"

#include <malloc.h>

#include <cstring>
#include <new>

#include "DEFAULT.h"

MainStruct *head = nullptr;
MainStruct *tail = nullptr;
MainStruct *temp = nullptr;

char g_types[30][30];
short g_types_length = 0;

MainStruct *FInitMainStruct() {
    // Every text starts empty, the marks 'n', no kind, no breakdown, no details, no successor.
    MainStruct *record = new (std::nothrow) MainStruct{};
    if (record == nullptr)
        return nullptr;
    record->cleared = 'n';
    record->tax = 'n';
    return record;
}

DetailStruct *FInitDetailStruct() {
    DetailStruct *detail = new (std::nothrow) DetailStruct{};
    if (detail == nullptr)
        return nullptr;
    FCopyField(detail->name, "n/a");
    FCopyField(detail->address1, "n/a");
    FCopyField(detail->address2, "n/a");
    FCopyField(detail->address3, "n/a");
    FCopyField(detail->memo, "n/a");
    FCopyField(detail->phone, "n/a");
    FCopyField(detail->comment, "n/a");
    return detail;
}

void FBlankCDepositStruct(CDepositStruct &deposit) {
    deposit = CDepositStruct{};
    FCopyField(deposit.cash, "0.00");
    for (int i = 0; i < 6; i++) {
        FCopyField(deposit.checks[i], "n/a");
        FCopyField(deposit.amounts[i], "0.00");
    }
}

CDepositStruct *FInitCDepositStruct() {
    CDepositStruct *deposit = new (std::nothrow) CDepositStruct;
    if (deposit != nullptr)
        FBlankCDepositStruct(*deposit);
    return deposit;
}

void FFreeRecordParts(MainStruct *record) {
    if (record->deposit != nullptr) {
        for (DetailStruct *detail : record->deposit->details)
            delete detail;
        delete record->deposit;
        record->deposit = nullptr;
    }
    delete record->detail;
    record->detail = nullptr;
}

void FClearAllStruct(MainStruct *first) {
    // The pending record (the one without a successor) is not freed: the caller replaces it.
    MainStruct *node = first;
    bool freed = false;
    while (node != nullptr && node->next != nullptr) {
        freed = true;
        FFreeRecordParts(node);
        MainStruct *next = node->next;
        delete node;
        node = next;
    }
    // The freed records lie all over the heap; their pages go back to the system, so that a
    // large account cleared by New or Open leaves no large program behind.
    if (freed)
        malloc_trim(0);
}

namespace {

const char *const kKeywords[15] = {nullptr,
                                   "CHECKING_CHECK",
                                   "CHECKING_DEPOSIT",
                                   "CHECKING_INTEREST",
                                   "CHECKING_MACHINE",
                                   "SAVINGS_WITHDRAWL",
                                   "SAVINGS_DEPOSIT",
                                   "SAVINGS_INTEREST",
                                   "SAVINGS_MACHINE",
                                   "CREDITCARD_CHARGE",
                                   "CREDITCARD_REFUND",
                                   "CREDITCARD_INTEREST",
                                   "CREDITCARD_MACHINE",
                                   "CASH_SPENDATURE",
                                   "CASH_PIGGYBANK"};

} // namespace

const char *FKindKeyword(short id) {
    return id >= 1 && id <= 14 ? kKeywords[id] : nullptr;
}

short FKindOfKeyword(const char *word, size_t length) {
    for (short id = 1; id <= 14; id++) {
        if (std::strlen(kKeywords[id]) == length && std::memcmp(kKeywords[id], word, length) == 0)
            return id;
    }
    return 0;
}

bool FKindHasRadio(short id) {
    return id == KIND_SAVINGS_WITHDRAWL || (id >= KIND_CARD_CHARGE && id <= KIND_CARD_MACHINE);
}

bool FKindHasDeposit(short id) {
    return id == KIND_CHECKING_DEPOSIT || id == KIND_SAVINGS_DEPOSIT;
}

namespace {

MainStruct *FGetLedgerPos(MainStruct *first, uint32_t index, short low, short high) {
    int64_t counter = -1;
    for (MainStruct *node = first; node != nullptr && node->next != nullptr; node = node->next) {
        if (node->id >= low && node->id <= high) {
            counter++;
            if (counter == index)
                return node;
        }
    }
    return nullptr;
}

} // namespace

MainStruct *FGetCheckingPos(MainStruct *first, uint32_t index) {
    return FGetLedgerPos(first, index, KIND_CHECK, KIND_CHECKING_MACHINE);
}

MainStruct *FGetSavingsPos(MainStruct *first, uint32_t index) {
    return FGetLedgerPos(first, index, KIND_SAVINGS_WITHDRAWL, KIND_SAVINGS_MACHINE);
}

MainStruct *FGetCreditCardPos(MainStruct *first, uint32_t index) {
    return FGetLedgerPos(first, index, KIND_CARD_CHARGE, KIND_CARD_MACHINE);
}

MainStruct *FGetMoneyPos(MainStruct *first, uint32_t index) {
    return FGetLedgerPos(first, index, KIND_CASH_SPENDATURE, KIND_CASH_PIGGYBANK);
}

void FInstallStartupTypes(char types[30][30], short &types_length) {
    static const char *const startup[] = {"Personal", "Food", "Auto",          "Credit Card",
                                          "Loan",     "Gas",  "Telephone Bill"};
    std::memset(types, 0, sizeof(char[30][30]));
    short count = 0;
    for (const char *name : startup)
        FCopyText(types[count++], 30, name);
    types_length = count;
}
