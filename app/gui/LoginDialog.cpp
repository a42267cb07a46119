/*
 * The login dialog: eleven line edits for the ETA and VEGA connection fields, filled from the
 * settings read at start-up, with connect and cancel buttons. kFields ties each edit's object name
 * to a LoginSettings member. fill, fields, setTabOrders and the layout code all find the edits by
 * that name through findChild, so buildFields must create them first. logIn passes the typed
 * fields to Session::login while showing its progress, then emits loggedIn with the result.
 */
#include "app/gui/LoginDialog.h"

#include "app/Session.h"
#include "app/gui/PictureStrip.h"
#include "widgets/Branding.h"
#include "widgets/BusyCursor.h"
#include "widgets/CommandRow.h"
#include "widgets/ErrorHandler.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace app::gui {

namespace {

using app::LoginSettings;

// The eleven connection fields and the settings values they show.
struct Field
{
    // The object name given to the edit and later used to find it, so it must be unique among the
    // dialog's children.
    const char* name;
    QString LoginSettings::*value;
    bool secret;
};

// The table's order is the tab order: the ETA column top to bottom, then the VEGA column.
constexpr Field kFields[] = {
    {"cxSunucu", &LoginSettings::etaServer, false},        {"cxFirma", &LoginSettings::etaFirm, false},
    {"cxDonem", &LoginSettings::etaPeriod, false},         {"cxUser", &LoginSettings::etaUser, false},
    {"cxPass", &LoginSettings::etaPassword, true},         {"cxSunucu2", &LoginSettings::vegaServer, false},
    {"cxFirma2", &LoginSettings::vegaDatabase, false},     {"cxDonem2", &LoginSettings::vegaFirmPrefix, false},
    {"cxDonem3", &LoginSettings::vegaPeriodPrefix, false}, {"cxUser2", &LoginSettings::vegaUser, false},
    {"cxPass2", &LoginSettings::vegaPassword, true},
};

QLabel* boldLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

LoginDialog::LoginDialog(app::Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("LoginForm1"));
    setWindowTitle(QStringLiteral("Giriş"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // A fixed size; with the hint above, Windows gives the dialog no resize border.
    setFixedSize(513, 373);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(18, 12, 18, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(14);
    // Creates the edits that the rest of the constructor and setTabOrders look up by name.
    buildFields(grid);

    auto* panel = new QVBoxLayout;
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addStretch(1);
    panel->addLayout(grid);
    panel->addStretch(2);
    // Says which server the login waits for; a long name is cut rather than widening the window.
    m_progress = new QLabel;
    m_progress->setObjectName(QStringLiteral("LblDurum"));
    m_progress->setContentsMargins(18, 0, 18, 6);
    // An ignored horizontal policy means the label never asks for more width than the layout gives
    // it.
    m_progress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panel->addWidget(m_progress);
    panel->addWidget(buildEncryptionNotice());
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    panel->addWidget(line);
    panel->addWidget(buildButtonBar());

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new PictureStrip);
    root->addLayout(panel, 1);

    // Needs both the edits and the buttons, so it must run after buildFields and buildButtonBar.
    setTabOrders();

    fill(m_session.startup());
    // Reflects the settings file as read at start-up, not any later login.
    m_encryptionNotice->setVisible(!m_session.startup().encrypted);
}

// Shown only when the settings file turned encryption off, so nobody forgets that it is.
QLabel* LoginDialog::buildEncryptionNotice()
{
    m_encryptionNotice = new QLabel(QStringLiteral("Şifreleme kapalı (ayar dosyasında Sifreleme=Hayir): parolalar ve "
                                                   "veriler ağda açık gider."));
    m_encryptionNotice->setObjectName(QStringLiteral("LblSifreleme"));
    m_encryptionNotice->setWordWrap(true);
    m_encryptionNotice->setContentsMargins(18, 0, 18, 6);
    m_encryptionNotice->setStyleSheet(QStringLiteral("color: #b00000"));
    return m_encryptionNotice;
}

// The ETA column top to bottom, then the VEGA column, then the buttons.
void LoginDialog::setTabOrders()
{
    QWidget* previous = nullptr;
    for (const Field& entry : kFields) {
        QWidget* next = field(QLatin1String(entry.name));
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    // previous is now the last entry in kFields, cxPass2.
    setTabOrder(previous, m_connectButton);
    setTabOrder(m_connectButton, m_cancelButton);
}

LoginDialog::~LoginDialog() = default;

void LoginDialog::buildFields(QGridLayout* grid)
{
    for (const Field& entry : kFields) {
        // Parented to the dialog so findChild can find them before any layout holds them. The code
        // below places them.
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(entry.name));
        if (entry.secret) {
            edit->setEchoMode(QLineEdit::Password);
            // Stars rather than the style's dots.
            edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        }
    }
    grid->addWidget(boldLabel(QStringLiteral("ETASQL")), 0, 1);
    grid->addWidget(boldLabel(QStringLiteral("VEGA")), 0, 2);

    auto* periods = new QHBoxLayout;
    periods->setSpacing(6);
    periods->addWidget(field(QStringLiteral("cxDonem2")), 1);
    // The period prefix edit stays narrow, and the firm prefix edit takes the stretch.
    field(QStringLiteral("cxDonem3"))->setFixedWidth(52);
    periods->addWidget(field(QStringLiteral("cxDonem3")));

    const QStringList labels = {QStringLiteral("Sunucu"), QStringLiteral("Firma"), QStringLiteral("Dönem"),
                                QStringLiteral("Kullanıcı"), QStringLiteral("Parola")};
    const QStringList eta = {QStringLiteral("cxSunucu"), QStringLiteral("cxFirma"), QStringLiteral("cxDonem"),
                             QStringLiteral("cxUser"), QStringLiteral("cxPass")};
    // The empty entry marks the Dönem row, where the two VEGA prefix edits sit side by side in the
    // periods layout.
    const QStringList vega = {QStringLiteral("cxSunucu2"), QStringLiteral("cxFirma2"), QString(),
                              QStringLiteral("cxUser2"), QStringLiteral("cxPass2")};
    for (int row = 0; row < labels.size(); ++row) {
        grid->addWidget(new QLabel(labels.at(row)), row + 1, 0);
        grid->addWidget(field(eta.at(row)), row + 1, 1);
        if (vega.at(row).isEmpty())
            grid->addLayout(periods, row + 1, 2);
        else
            grid->addWidget(field(vega.at(row)), row + 1, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

QWidget* LoginDialog::buildButtonBar()
{
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("ButtonBar"));
    bar->setFrameShape(QFrame::NoFrame);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::AlternateBase);

    auto* maker = new QLabel(widgets::makerName());
    maker->setObjectName(QStringLiteral("MakerLabel"));
    maker->setEnabled(false);

    // Enter in a field must not log in: neither is ever the default button.
    m_connectButton = widgets::commandButton(QStringLiteral("BtnBaglan"), QStringLiteral("Bağlan"));
    m_cancelButton = widgets::commandButton(QStringLiteral("BtnIptal"), QStringLiteral("İptal"));
    for (QPushButton* button : {m_connectButton, m_cancelButton})
        button->setMinimumWidth(88);
    widgets::onCommand(m_connectButton, &QPushButton::clicked, this, &LoginDialog::logIn);
    widgets::onCommand(m_cancelButton, &QPushButton::clicked, this, &LoginDialog::cancel);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(18, 10, 18, 10);
    layout->addWidget(maker);
    layout->addStretch(1);
    layout->addWidget(m_connectButton);
    layout->addWidget(m_cancelButton);
    return bar;
}

QLineEdit* LoginDialog::field(const QString& name) const
{
    // Returns null when no child has that name. Callers use the result without checking, so names
    // must match kFields.
    return findChild<QLineEdit*>(name);
}

void LoginDialog::fill(const LoginSettings& settings)
{
    for (const Field& entry : kFields) {
        QLineEdit* edit = field(QLatin1String(entry.name));
        edit->setText(settings.*entry.value);
        // A long server text shows its beginning, where the host or "sqlite:" stands.
        edit->setCursorPosition(0);
    }
}

LoginSettings LoginDialog::fields() const
{
    // Starts from the start-up settings, so the values no edit shows keep the file's values. These
    // are series, accountant, month, driver, encryption and batch sizes. Only the eleven fields
    // are replaced by what was typed.
    LoginSettings typed = m_session.startup();
    for (const Field& entry : kFields)
        typed.*entry.value = field(QLatin1String(entry.name))->text();
    return typed;
}

void LoginDialog::logIn()
{
    app::LoginService::Result result;
    {
        widgets::BusyCursor busy;
        // Declared after the busy cursor, so it is destroyed first: the label clears, then the
        // cursor returns. This happens even when login throws.
        const auto clear = qScopeGuard([this] { m_progress->clear(); });
        // If login throws, the emit below is skipped and the exception leaves logIn.
        result = m_session.login(fields(), [this](const QString& text) {
            m_progress->setText(text);
            // Painted now: the window does not get to its event loop until the server answers.
            m_progress->repaint();
        });
    }
    // Emitted outside the block, so the cursor is restored and the label is empty before receivers
    // run.
    emit loggedIn(result);
}

void LoginDialog::cancel()
{
    // Closes the dialog with the Rejected result.
    reject();
}

} // namespace app::gui
