// Writing the account to its file, keeping the previous file as the backup.
#pragma once

#include <functional>
#include <string>

#include "data/INIT.h"

struct MainStruct;

// Writes the records from `tail` up to (not including) the pending record `head`, the four
// starting balances (texts of 20) and the first rows of the type table. Answers 0 on success;
// on failure answers nonzero with errno set, and the account file and its backup are untouched.
int save(MainStruct *head, MainStruct *tail, const char *filename, char *chk_balance,
         char *sav_balance, char *mon_balance, char *crd_balance,
         char types[kTypeRows][kTypeNameSize], short types_length);

// Why the last failed save failed, in words that name what failed ("could not create the
// temporary file in FOLDER: Permission denied"); empty after a save that succeeded.
const char *FSaveFailure();

// The backup name of an account file: the extension of its last component replaced by ".BAK",
// or ".BAK" appended when it has none.
std::string FBackupName(const char *filename);

// Writes a file whole or not at all, with the save's own steps but no backup: `write` fills a new
// temporary file beside `filename` through its descriptor (answering false, errno set, when it
// could not), which is then put on disk and takes the name. A symbolic link is followed; only a
// regular file is replaced, and it keeps its permissions. Answers 0; on failure nonzero with
// errno set and FSaveFailure telling why, `filename` as it was and no temporary file left.
int FWriteWhole(const char *filename, const std::function<bool(int fd)> &write);

// Looks beside an account file for what its saves left when they did not finish (a kill, a
// power cut): the new content written under a temporary name, the old account and the old
// backup held under names of their own. Answers the newest temporary file that holds a whole
// account newer than the file, or that stands for a file that is missing; it is left in place,
// for the user to choose. Every other left-over is removed, but an old backup held aside goes
// back to the backup's name when that is free. Files of a save still running are left alone.
// Answers "" when there is no such account.
std::string FSaveLeftovers(const char *filename);

// What a file was when it was last read or written, to notice another program's change.
struct FileStamp {
    bool exists = false;
    unsigned long device = 0, inode = 0;
    long long size = 0, seconds = 0, nanoseconds = 0;
    bool operator==(const FileStamp &) const = default;
};
// The stamp of the file a name stands for (links followed); `exists` false when there is none.
FileStamp FFileStamp(const char *filename);
