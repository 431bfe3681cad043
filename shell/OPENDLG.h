// The account file commands of the File menu (New, Open, Save As, Save) and the two wrappers
// around the common Open and Save As dialogs.
#pragma once

#include "platform/WIN.h"

// Run the Open / Save As dialog owned by hWnd; the chosen path is written into `filename`,
// which stays empty when no file was chosen. A dialog failure other than Cancel is reported.
void CMUFileOpen(HWND hWnd);
void CMUFileSave(HWND hWnd);

// New (1100): asks, empties the account and has the frame close all its windows.
void FNewAccount(HWND hWnd);
// Open (1101): asks when the account holds records, then reads the chosen file.
void FOpenAccount(HWND hWnd);
// Opens the account file at path as Open does with the file chosen in its dialog: the full path
// becomes the file name, and a file that cannot be read is reported in the same words.
void FOpenAccountFile(HWND hWnd, const char *path);
// Save As (1102): writes the account to a file the user names. Answers 1 when it was written.
BOOL FSaveAccountAs(HWND hWnd);
// Save (1103): writes the account to its file, or refuses when it has none. Answers 1 when it
// was written.
BOOL FSaveAccount(HWND hWnd);

// Tells the user that memory ran out (caption "WARNING", a stop icon).
void FReportOutOfMemory(HWND hWnd);
