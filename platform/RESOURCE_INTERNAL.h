// The resource registries' seams with the rest of the window layer: cursors, icons, menus,
// accelerators and help documents by name or handle. Private to platform/.
#pragma once

#include "RESOURCE.h"

#include <cstddef>
#include <string>

class QCursor;
class QPixmap;

HCURSOR ResourceLoadCursor(LPCSTR name);
HICON ResourceLoadIcon(LPCSTR name);
bool ResourceCursor(HCURSOR cursor, QCursor *out);
QPixmap ResourceIconPixmap(HICON icon);
const MENUITEMTEMPLATE *ResourceMenu(const char *name, size_t *count);
const ACCEL *ResourceAccelerators(const char *name, size_t *count);
// The help document of a help file; false when none is registered.
bool ResourceHelpDocument(const char *helpFile, std::string *text, HelpFormat *format);
