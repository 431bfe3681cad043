// Looking a name up in the type table.
#pragma once

#include "data/INIT.h"

// 1 when `type` equals one of the kTypeRows rows exactly (empty rows included), else 0.
int FTypeCompare(char types[kTypeRows][kTypeNameSize], const char *type);
