#include "app/Session.h"

#include "app/DatabaseNames.h"

namespace app {

Session::Session(const QString& settingsPath, CredentialStore& store)
    : m_settingsFile(settingsPath, store), m_startup(m_settingsFile.read()), m_books(m_startup),
      m_eta(QStringLiteral("velkoran-eta"), db::Connection::Role::Eta),
      m_vega(QStringLiteral("velkoran-vega"), db::Connection::Role::Vega)
{
}

LoginService::Result Session::login(const LoginSettings& typed, std::function<void(const QString&)> progress)
{
    LoginService service(m_eta, m_vega, m_settingsFile);
    service.setProgress(std::move(progress));
    // The books are the ones typed even when the login stops half way: a connection opened
    // before the failing step stays open on them.
    m_books = typed;
    return service.login(typed);
}

void Session::open(db::FileAccess access)
{
    db::ConnectionSettings eta = LoginService::targetSettings(m_books);
    db::ConnectionSettings vega = LoginService::sourceSettings(m_books);
    eta.access = access;
    vega.access = access;
    m_eta.open(eta);
    m_vega.open(vega);
}

QString Session::etaDatabase() const
{
    return DatabaseNames::etaCompany(m_books.etaFirm, m_books.etaPeriod);
}

} // namespace app
