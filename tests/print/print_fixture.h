// What the printing tests share: a list of records of their own, freed at the end, and the
// sample check whose every field holds a text of its own.
#pragma once

#include "data/DEFAULT.h"
#include "data/INIT.h"

class PrintList {
  public:
    PrintList() { first_ = pending_ = FInitMainStruct(); }
    ~PrintList() {
        FClearAllStruct(first_);
        FFreeRecordParts(pending_);
        FFreeMainStruct(pending_);
    }
    PrintList(const PrintList &) = delete;
    PrintList &operator=(const PrintList &) = delete;

    // A record of `kind` appended before the pending record: the payee Grocer, dated 03/04/24,
    // of the type Food.
    MainStruct &Add(short kind, const char *number, const char *amount, char cleared = 'n') {
        MainStruct *r = pending_;
        r->id = kind;
        FCopyField(r->number, number);
        FCopyField(r->date, "03/04/24");
        FCopyField(r->order, "Grocer");
        FCopyField(r->amount, amount);
        FCopyField(r->type, "Food");
        r->cleared = cleared;
        pending_ = r->next = FInitMainStruct();
        return *r;
    }
    // A check whose every printed field is its own: number 4711, dated 07/08/24, to Zebedee
    // Quantum for 1234.56, the memo Quarterly rent, the type Housing, and an address of a name
    // and three lines.
    MainStruct &AddSample() {
        MainStruct &check = Add(KIND_CHECK, "4711", "1234.56");
        FCopyField(check.date, "07/08/24");
        FCopyField(check.order, "Zebedee Quantum");
        FCopyField(check.memo, "Quarterly rent");
        FCopyField(check.type, "Housing");
        check.detail = FInitDetailStruct();
        FCopyField(check.detail->name, "Xavier Yarrow");
        FCopyField(check.detail->address1, "12 Elm Row");
        FCopyField(check.detail->address2, "Suite 9");
        FCopyField(check.detail->address3, "Springfield");
        return check;
    }
    MainStruct *first() const { return first_; }

  private:
    MainStruct *first_, *pending_;
};
