/*
 * Owns the program's global window pointers. The constructor builds the login window first and
 * hands its two connections to the browser and mapping windows. It also sets which window each one
 * opens over, and wires StokSET1's callbacks to LoginForm1 and Menuler1. The destructor deletes
 * them in reverse order and nulls each global. run shows the login window and runs the event loop.
 */
#include "app/gui/Forms.h"

#include "app/gui/TLoginForm1.h"
#include "app/gui/TMenuler1.h"
#include "browse/gui/TCariForm1.h"
#include "browse/gui/TFatList1.h"
#include "browse/gui/THareketForm1.h"
#include "browse/gui/TStokList1.h"
#include "mapping/gui/TMuhGrup1.h"
#include "mapping/gui/TStokSET1.h"
#include "widgets/ErrorHandler.h"
#include "widgets/WindowFit.h"

#include <QApplication>

TLoginForm1* LoginForm1 = nullptr;
TCariForm1* CariForm1 = nullptr;
THareketForm1* HareketForm1 = nullptr;
TMenuler1* Menuler1 = nullptr;
TStokSET1* StokSET1 = nullptr;
TStokList1* StokList1 = nullptr;
TFatList1* FatList1 = nullptr;
TMuhGrup1* MuhGrup1 = nullptr;

namespace gui {

namespace {

template <typename Window> void destroy(Window*& window)
{
    // Setting the pointer to null afterwards keeps later code from reaching a deleted window
    // through the global.
    delete window;
    window = nullptr;
}

} // namespace

Forms::Forms(const QString& settingsPath, app::CredentialStore& store)
{
    LoginForm1 = new TLoginForm1(settingsPath, store);
    // The browsers read the ETA company database; the connection opens at login.
    db::Connection& eta = LoginForm1->ADOConnection1();
    // Built before CariForm1, whose constructor takes it.
    HareketForm1 = new THareketForm1(eta);
    CariForm1 = new TCariForm1(eta, HareketForm1);
    // The movements open over the customer list they belong to.
    gui::WindowFit::setOwner(HareketForm1, CariForm1);
    // Modal over the login window, which alone it blocks; the browsers it opens stay usable.
    Menuler1 = new TMenuler1(LoginForm1);
    StokSET1 = new TStokSET1(LoginForm1->ADOConnection1(), LoginForm1->ADOConnection2());
    // Both lambdas read the globals at call time. They need LoginForm1 and Menuler1 alive for as
    // long as StokSET1 can call them.
    StokSET1->setVegaFirmPrefix([] { return LoginForm1->vegaFirmPrefix(); });
    StokSET1->setLog([](const QString& line) { Menuler1->log(line); });
    StokList1 = new TStokList1(eta);
    gui::WindowFit::setOwner(StokList1, Menuler1);
    FatList1 = new TFatList1(eta);
    MuhGrup1 = new TMuhGrup1(LoginForm1->ADOConnection1());
    gui::WindowFit::setOwner(StokSET1, Menuler1);
    gui::WindowFit::setOwner(MuhGrup1, Menuler1);
}

Forms::~Forms()
{
    // Reverse order of creation, so every window using LoginForm1's connections is gone before
    // LoginForm1 itself.
    destroy(MuhGrup1);
    destroy(FatList1);
    destroy(StokList1);
    destroy(StokSET1);
    destroy(Menuler1);
    destroy(CariForm1);
    destroy(HareketForm1);
    destroy(LoginForm1);
}

int Forms::run()
{
    // The login dialog finishing with any result ends the event loop.
    QObject::connect(LoginForm1, &QDialog::finished, qApp, &QCoreApplication::quit);
    LoginForm1->show();
    // An exception escaping the loop goes to the error handler. run returns 0 either way.
    ErrorHandler::guarded(nullptr, [] { QApplication::exec(); });
    return 0;
}

} // namespace gui
