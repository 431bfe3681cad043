// The dialogs' seam with start-up. Private to platform/.
#pragma once

void DialogRegisterClass(); // the class of dialogs from templates
