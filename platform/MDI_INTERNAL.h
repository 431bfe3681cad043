// The MDI client's seam with start-up. Private to platform/.
#pragma once

void MdiRegisterClass();
