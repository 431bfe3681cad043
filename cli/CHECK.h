// The account file checked token by token, as the program reads it, for what is wrong or
// doubtful: not an account file, records cut off by the end of the file or by the next record,
// unknown keywords, tokens longer than their field, invalid dates, amounts that are not numbers,
// marks that are not y or n, more type names than the table holds; and whether the file's backup
// is there and reads. Nothing is written.
#pragma once

#include <ostream>
#include <string>

// Writes "FILE:LINE: what" for each finding, the backup's state, and a last line with the
// count. Answers 0 when nothing was found, 1 when anything was, 2 when the file cannot be read.
int FCheckAccountFile(const std::string &filename, std::ostream &out, std::ostream &err);
