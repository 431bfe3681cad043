// Writing the amount of a check in words.
#pragma once

// Writes the words of the amount text into `text` (200 characters). `amount` is normalised in
// place and then erased, so it needs room for its text, three more characters and a terminator.
void FTextAmount(char *text, char *amount);
