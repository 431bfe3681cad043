// The MDI client's seams with the window table. Private to platform/.
#pragma once

class QWidget;

void MdiRegisterClass();
// The MDI client's view: where its children go.
QWidget *MdiClientViewport(QWidget *client);
