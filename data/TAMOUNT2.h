// Writing the amount of a check in words.
#pragma once

// Writes the words of the amount text into `text` (200 characters). `amount` is normalised in
// place and then erased, so it needs room for its text, three more characters and a terminator.
void FTextAmount(char *text, char *amount);

// The words of an amount as a form's amount field holds it (at most 9 characters; a point is
// added when it has none), written into `text` (200 characters): what the check form shows under
// its amount, before the dashes that fill its line. `amount` is left as it is.
void FAmountWords(const char *amount, char *text);
