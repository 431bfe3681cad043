// Looking a name up in the type table.
#include "data/F_COMP.h"

#include <cstring>

int FTypeCompare(char types[30][30], const char *type) {
    // Empty rows take part too, so an empty name is found in any table with an empty row.
    for (int i = 0; i < 30; i++) {
        if (std::strncmp(types[i], type, 30) == 0 && std::strlen(type) < 30)
            return 1;
    }
    return 0;
}
