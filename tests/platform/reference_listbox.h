// The list box as it was before it kept its lines compactly (a QListView over a model of
// QStrings), as the class "REFLISTBOX": the reference of the list box tests.
#pragma once

// Registers "REFLISTBOX" (a second call is refused by the window table, which is fine).
void ReferenceListBoxRegisterClass();
