#include "ui/form1.h"

// The watchlist panel: opening, closing with the settings written, and the code
// fields' key filter.

void TForm1::Bout09Click() {}

void TForm1::Bout10Click() {}

void TForm1::Edit1KeyPress(QChar&) {}
