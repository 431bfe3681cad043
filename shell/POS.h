// The default window positions and the start-up contents of the type table.
#pragma once

// Sets the position globals of the frame, the four registers and the three charts, and installs
// the start-up type table into g_types and g_types_length.
void FLoadWinPos();
