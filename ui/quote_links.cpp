#include "ui/form1.h"

// The watchlist fields' menu of financial web sites and the about panel's links.

void TForm1::Edit1MouseDown(platform::Entry*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TForm1::LancerURL1Click() {}

void TForm1::LancerURL2Click() {}

void TForm1::LancerURL3Click() {}

void TForm1::LanceURL4Click() {}

void TForm1::LancerURL5Click() {}

void TForm1::LancerURL6Click() {}

void TForm1::LancerURL7Click() {}

void TForm1::Label2Click() {}

void TForm1::Label3Click() {}
