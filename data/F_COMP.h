// Looking a name up in the type table.
#pragma once

// 1 when `type` equals one of the 30 rows exactly (empty rows included), else 0.
int FTypeCompare(char types[30][30], const char *type);
