#include "ui/form1.h"

// The calculator: the method list, the unit lists, the key filters of its three
// fields, the clear button and the calculation.

void TForm1::MethodeCalculChange() {}

void TForm1::Comb02Change() {}

void TForm1::Comb03Change() {}

void TForm1::Edit01KeyPress(QChar&) {}

void TForm1::Edit02KeyPress(QChar&) {}

void TForm1::Edit03KeyPress(QChar&) {}

void TForm1::Bout07Click() {}

void TForm1::BoutCalcClick() {}
