#pragma once

#include "app/LoginService.h"
#include "app/LoginSettings.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class Session;
}

namespace app::gui {

// The login window, first window of the program. It shows the settings of both databases as the
// session read them from the settings file; "Bağlan" opens the session's ETA and VEGA connections
// from the fields as typed, loads ETA's price types and saves the settings, then says so
// (loggedIn), and the main window takes its place.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoginDialog(app::Session& session, QWidget* parent = nullptr);
    ~LoginDialog() override;

    // The fields as typed; series, accountant, month and driver as read at start-up.
    app::LoginSettings fields() const;

signals:
    // Both connections are open and the settings saved; the result is the main window's.
    void loggedIn(const app::LoginService::Result& result);

public slots:
    void logIn();
    void cancel();

private:
    void buildFields(QGridLayout* grid);
    QWidget* buildButtonBar();
    QLabel* buildEncryptionNotice();
    void setTabOrders();
    QLineEdit* field(const QString& name) const;
    void fill(const app::LoginSettings& settings);

    app::Session& m_session;
    QPushButton* m_connectButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_progress = nullptr;
    QLabel* m_encryptionNotice = nullptr;
};

} // namespace app::gui
