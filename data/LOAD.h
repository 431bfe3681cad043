// Reading an account file into an empty list.
#pragma once

struct MainStruct;

// Reads `filename` into the empty list whose pending record is `head` == `tail`. Answers the new
// pending record, or null when the file cannot be read (errno says why) or does not begin with
// "TWK" (errno 0); then nothing has changed. When a record cannot be allocated, reading stops
// there: the records read so far stay, followed by a blank pending record, and errno is ENOMEM.
MainStruct *load(MainStruct *head, MainStruct *tail, const char *filename, char *chk_balance,
                 char *sav_balance, char *mon_balance, char *crd_balance, char types[30][30],
                 short &types_length);
