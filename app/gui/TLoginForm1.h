#pragma once

#include "app/LoginSettings.h"
#include "app/SettingsFile.h"
#include "db/Connection.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class CredentialStore;
}

// The login window, first window of the program and its main window. It shows the settings of
// both databases as read from the settings file when it is created; "Bağlan" opens the ETA and
// the VEGA connection from the fields as typed, loads ETA's price types, saves the settings and
// shows the main window modally. It owns both connections for the whole program run.
class TLoginForm1 : public QDialog
{
    Q_OBJECT

public:
    TLoginForm1(const QString& settingsPath, app::CredentialStore& store, QWidget* parent = nullptr);
    ~TLoginForm1() override;

    db::Connection& ADOConnection1() { return m_adoConnection1; }
    const app::SettingsFile& settingsFile() const { return m_settingsFile; }
    db::Connection& ADOConnection2() { return m_adoConnection2; }

    // The fields as typed; series, accountant, month and driver as read at start-up.
    app::LoginSettings fields() const;
    // Read from the fields at every call: statements never work with a stale copy.
    QString vegaFirmPrefix() const;
    QString vegaPeriodPrefix() const;

    const QString& loginSeri() const { return m_startup.series; }
    const QString& loginSmmm() const { return m_startup.accountant; }
    const QString& loginAy() const { return m_startup.month; }
    const QString& loginSunucu() const { return m_loginSunucu; }

public slots:
    void BtnBaglanClick();
    void BtnIptalClick();

private:
    void buildFields(QGridLayout* grid);
    QWidget* buildButtonBar();
    QLabel* buildEncryptionNotice();
    void setTabOrders();
    QLineEdit* field(const QString& name) const;
    void fill(const app::LoginSettings& settings);

    app::SettingsFile m_settingsFile;
    app::LoginSettings m_startup;
    QString m_loginSunucu;
    db::Connection m_adoConnection1;
    db::Connection m_adoConnection2;
    QPushButton* m_btnBaglan = nullptr;
    QPushButton* m_btnIptal = nullptr;
    QLabel* m_progress = nullptr;
    QLabel* m_encryptionNotice = nullptr;
};
