// Reordering the list in place by kind code, by date text or by number text.
#pragma once

struct MainStruct;

// Each sorts the records from `tail` up to the pending record `head`, stably, by relinking the
// nodes; the pending record stays last. Each answers the new first node.
MainStruct *FSortID(MainStruct *head, MainStruct *tail);
MainStruct *FSortDate(MainStruct *head, MainStruct *tail);
MainStruct *FSortNumber(MainStruct *head, MainStruct *tail);
