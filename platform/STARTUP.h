// Start-up of the window layer and the program's entry point.
#pragma once

#include "WINTYPES.h"

// Start-up. PlatformStartup makes the Qt application when there is none yet (keeping argc and
// argv alive as Qt requires) and prepares the layer; every other call needs it first. The entry
// point of a program is then typically:
//     int main(int argc, char **argv) { return WinMainStartup(argc, argv, WINMAIN); }
// which calls WINMAIN(instance, 0, "", SW_SHOWNORMAL) and answers its result.
void PlatformStartup(int &argc, char **argv);
typedef int (*WinMainFunction)(HINSTANCE, HINSTANCE, LPSTR, int);
int WinMainStartup(int &argc, char **argv, WinMainFunction winMain);
HINSTANCE PlatformInstance(); // the program's one instance handle (nonzero)
// The program's code page: the characters of its bytes 0x80 to 0x9F, a table of 32 (null: none),
// read when it is given. Every text between the program and the toolkit goes through it:
// captions, control texts, list lines, menu items, message boxes, typed characters, drawn text.
// Until a table is given, those bytes stand for the control characters of the same number.
void PlatformSetCodePage(const char16_t *high);
