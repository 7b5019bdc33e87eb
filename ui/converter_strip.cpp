#include "ui/form1.h"

// The franc/euro converter strip: its entry's key filter, the conversion at every
// change, and the direction button.

void TForm1::EditFrancsKeyPress(QChar&) {}

void TForm1::EditFrancsChange() {}

void TForm1::Bout06Click() {}
