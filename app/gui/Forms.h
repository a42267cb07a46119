#pragma once

#include <QString>

class TLoginForm1;
class TCariForm1;
class THareketForm1;
class TMenuler1;
class TStokSET1;
class TStokList1;
class TFatList1;
class TMuhGrup1;

namespace app {
class CredentialStore;
}

// The program's windows, one instance each, alive from start-up to the end of the program.
extern TLoginForm1* LoginForm1;
extern TCariForm1* CariForm1;
extern THareketForm1* HareketForm1;
extern TMenuler1* Menuler1;
extern TStokSET1* StokSET1;
extern TStokList1* StokList1;
extern TFatList1* FatList1;
extern TMuhGrup1* MuhGrup1;

namespace gui {

// Creates every window, the login window first (which reads the settings file; no connection is
// opened), and destroys them in the reverse order.
class Forms
{
public:
    Forms(const QString& settingsPath, app::CredentialStore& store);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // Shows the login window centred and runs the message loop; the program ends when the login
    // window closes or the application is told to end. Always 0.
    int run();
};

} // namespace gui
