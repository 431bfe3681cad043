// The date check of the entry forms.
#pragma once

// 1 when `date` is a valid month/day/year text, else 0.
int FDateValidate(const char *date);
