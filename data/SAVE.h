// Writing the account to its file, keeping the previous file as the backup.
#pragma once

#include <string>

struct MainStruct;

// Writes the records from `tail` up to (not including) the pending record `head`, the four
// starting balances (texts of 20) and the first rows of the type table. Answers 0 on success;
// on failure answers nonzero with errno set, and the account file and its backup are untouched.
int save(MainStruct *head, MainStruct *tail, const char *filename, char *chk_balance,
         char *sav_balance, char *mon_balance, char *crd_balance, char types[30][30],
         short types_length);

// Why the last failed save failed, in words that name what failed ("could not create the
// temporary file in FOLDER: Permission denied"); empty after a save that succeeded.
const char *FSaveFailure();

// The backup name of an account file: the extension of its last component replaced by ".BAK",
// or ".BAK" appended when it has none.
std::string FBackupName(const char *filename);
