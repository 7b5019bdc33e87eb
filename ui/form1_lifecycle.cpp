#include "ui/form1.h"

// The window's start, its drag strip, the title strip's buttons, the about panel and
// the restore after minimising.

void TForm1::FormCreate() {}

platform::HitPart TForm1::TitleStripHitTest(platform::HitPart usual) { return usual; }

void TForm1::Bout01Click() {}

void TForm1::Bout02Click() {}

void TForm1::Bout03Click() {}

void TForm1::Bout04Click() {}

void TForm1::Bout05Click() {}

void TForm1::Bout08Click() {}

void TForm1::DoRestore() {}
