// Looking a name up in the type table.
#include "data/F_COMP.h"

#include <cstring>

int FTypeCompare(char types[kTypeRows][kTypeNameSize], const char *type) {
    // Empty rows take part too, so an empty name is found in any table with an empty row.
    for (int i = 0; i < kTypeRows; i++) {
        if (std::strncmp(types[i], type, kTypeNameSize) == 0 && std::strlen(type) < kTypeNameSize)
            return 1;
    }
    return 0;
}
