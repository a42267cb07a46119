/*
 * Drives the login dialog end to end through app::gui::Startup, on top of a
 * testsupport::TestSession and SQLite databases that init() builds fresh for every test. Each test
 * calls createForms(), which restarts the session from the settings file and shows the login
 * window. It then types into the dialog's line edits by object name and clicks BtnBaglan through
 * login(). Errors come from the headless MessageBox's record of Critical boxes, and the settings
 * file and credential store show what a login saved. Teardown runs in reverse order of
 * construction, so the windows never outlive the session they were built on.
 */
#include "Version.h"
#include "app/IniFile.h"
#include "app/LoginService.h"
#include "app/Session.h"
#include "app/gui/LoginDialog.h"
#include "app/gui/MainWindow.h"
#include "app/gui/Startup.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SchemaScript.h"
#include "testsupport/EventLoopWatchdog.h"
#include "testsupport/SqliteFolder.h"
#include "testsupport/TestEngine.h"
#include "testsupport/TestSession.h"
#include "testsupport/gui/LayoutCheck.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using widgets::MessageBox;

class TestLoginDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests: it picks the database engine from the environment and sets
    // MessageBox headless, so boxes are recorded for errorsShown() and no test waits on a dialog
    // nobody can click.
    void initTestCase();
    void init();
    void cleanup();

    void firstStartShowsDefaults();
    // Each row gives the firm, period and second database to type, a piece of text the single
    // error must contain, and whether eta() and vega() are left open after the failure.
    void failedLoginShowsErrorAndSavesNothing_data();
    void failedLoginShowsErrorAndSavesNothing();
    void loginSavesAndOpensTheMainWindowInItsPlace();
    void loginHandsOverTheValuesReadAtStartUp();
    void enterInFieldDoesNotLogIn();
    void unwritableSettingsKeepMainWindowHidden();
    void plainConnectionIsSaidInTheWindow();
    void closingTheMainWindowEndsTheProgram();

private:
    void createForms(const QString& settingsPath);
    app::Session& session() { return m_session->session(); }
    QString settingsPath() const { return m_session->settingsPath(); }
    // These accessors ask Startup each time, so they follow whatever createForms() built last;
    // mainWindow() stays null until a login succeeds, and loginWindow() turns null once a login
    // has replaced the dialog.
    app::gui::LoginDialog* loginWindow() const { return m_startup->loginWindow(); }
    app::gui::MainWindow* mainWindow() const { return m_startup->mainWindow(); }
    void type(const QString& field, const QString& text) const;
    void typeWorkingFields() const;
    QString text(const QString& field) const;
    QString settingsText() const;
    QStringList errorsShown() const;
    // Clicks "Bağlan"; when the main window comes up, `inspect` runs. Returns whether it came up.
    bool login(const std::function<void()>& inspect = {});

    // Holds ETA_X_1, ETA_BOS_1 and VEGADB; every login in these tests points at its one server.
    std::unique_ptr<testsupport::SqliteFolder> m_folder;
    std::unique_ptr<testsupport::TestSession> m_session;
    // Empty until createForms(); cleanup() resets it before the session so the windows go first.
    std::unique_ptr<app::gui::Startup> m_startup;
};

void TestLoginDialog::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    MessageBox::setHeadless(true);
}

void TestLoginDialog::init()
{
    // Only ETA_X_1 is given the schema and one price type below; the 'no price types' row logs in
    // to ETA_BOS_1, which gets neither here, and expects its error to name STKFIYTIP.
    m_folder = std::make_unique<testsupport::SqliteFolder>(
        QStringList{QStringLiteral("ETA_X_1"), QStringLiteral("ETA_BOS_1"), QStringLiteral("VEGADB")});
    db::Connection setup(QStringLiteral("setup"), db::Connection::Role::Eta);
    setup.open(m_folder->settings(QStringLiteral("ETA_X_1")));
    db::SchemaScript::apply(setup, db::SchemaScript::Database::EtaCompany);
    db::Query(setup, QStringLiteral("INSERT INTO STKFIYTIP (STKFTFIYNO, STKFTFIYADI) VALUES (1, 'Toptan')")).execute();
    // The setup connection is closed again, so the only open connections a test sees are the ones
    // a login makes.
    setup.close();

    m_session = std::make_unique<testsupport::TestSession>();
    // Emptied per test so errorsShown() counts only this test's boxes.
    MessageBox::clearShown();
}

void TestLoginDialog::cleanup()
{
    // Reverse order of init(): Startup was built on the session's Session, so it must be destroyed
    // before the session is.
    m_startup.reset();
    m_session.reset();
    m_folder.reset();
}

void TestLoginDialog::createForms(const QString& settingsPath)
{
    // The session is made anew, as at a start of the program: it reads the file as it is now.
    m_startup.reset();
    m_session->restart(settingsPath);
    // Startup takes the restarted Session, so the login window shows what the file held at this
    // moment.
    m_startup = std::make_unique<app::gui::Startup>(m_session->session());
    loginWindow()->show();
    // A failing QVERIFY here only leaves this helper; the calling test goes on with the failure
    // already recorded, as with every QVERIFY in a helper.
    QVERIFY(QTest::qWaitForWindowExposed(loginWindow()));
}

void TestLoginDialog::type(const QString& field, const QString& text) const
{
    auto* edit = loginWindow()->findChild<QLineEdit*>(field);
    QVERIFY2(edit, qPrintable(field));
    // Cleared first so the typed text replaces a default such as SERVER\ETA instead of being
    // appended to it; keyClicks then types key by key, as a user would.
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Fields that log in to the test databases.
void TestLoginDialog::typeWorkingFields() const
{
    // An empty name gives the folder's common server, used for both logins; firm X with period 1
    // leads to the ETA_X_1 seen in the window titles. The passwords contain 'gizli' so later
    // checks can show that they reach only the credential store and never the settings file.
    const QString server = m_folder->settings({}).server;
    type(QStringLiteral("cxSunucu"), server);
    type(QStringLiteral("cxFirma"), QStringLiteral("X"));
    type(QStringLiteral("cxDonem"), QStringLiteral("1"));
    type(QStringLiteral("cxPass"), QStringLiteral("gizli-eta"));
    type(QStringLiteral("cxSunucu2"), server);
    type(QStringLiteral("cxFirma2"), QStringLiteral("VEGADB"));
    type(QStringLiteral("cxPass2"), QStringLiteral("gizli-vega"));
}

QString TestLoginDialog::text(const QString& field) const
{
    return loginWindow()->findChild<QLineEdit*>(field)->text();
}

QString TestLoginDialog::settingsText() const
{
    QFile file(settingsPath());
    // A missing file reads as an empty string, so the contains() checks on it fail with a message
    // instead of erroring.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

QStringList TestLoginDialog::errorsShown() const
{
    QStringList texts;
    // Only Critical boxes count as errors; boxes of other kinds in the record are skipped.
    for (const MessageBox::Shown& shown : MessageBox::shown()) {
        if (shown.kind == MessageBox::Kind::Critical)
            texts.append(shown.text);
    }
    return texts;
}

bool TestLoginDialog::login(const std::function<void()>& inspect)
{
    // click() runs the whole login before it returns, so mainWindow() already tells whether it
    // worked; inspect runs only then, while the main window is up.
    loginWindow()->findChild<QPushButton*>(QStringLiteral("BtnBaglan"))->click();
    if (!mainWindow())
        return false;
    if (inspect)
        inspect();
    return true;
}

void TestLoginDialog::firstStartShowsDefaults()
{
    // No settings file exists yet, so every field must show its built-in default.
    createForms(settingsPath());
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("cxSunucu"), QStringLiteral("SERVER\\ETA")},
        {QStringLiteral("cxUser"), QStringLiteral("ETA")},
        {QStringLiteral("cxPass"), QString()},
        {QStringLiteral("cxFirma"), QString()},
        {QStringLiteral("cxDonem"), QString()},
        {QStringLiteral("cxSunucu2"), QStringLiteral("SERVER\\SQLEXPRESS")},
        {QStringLiteral("cxUser2"), QStringLiteral("sa")},
        {QStringLiteral("cxPass2"), QString()},
        {QStringLiteral("cxFirma2"), QStringLiteral("VEGADB")},
        {QStringLiteral("cxDonem2"), QStringLiteral("F0101")},
        {QStringLiteral("cxDonem3"), QStringLiteral("D01")},
    };
    for (const auto& [field, value] : expected)
        QVERIFY2(text(field) == value, qPrintable(field + QStringLiteral(": ") + text(field)));

    // Empty firm and period give the database name ETA__; with firm X and period 1 the working
    // logins reach ETA_X_1.
    QCOMPARE(app::LoginService::targetSettings(loginWindow()->fields()).database, QStringLiteral("ETA__"));
    QCOMPARE(loginWindow()->windowTitle(), QStringLiteral("Giriş"));
    // Every field, caption and button shows whole (at twice the scale too: test_login_form.scale2).
    QCOMPARE(testsupport::cutParts(loginWindow()), QString());
    QCOMPARE(loginWindow()->findChild<QLineEdit*>(QStringLiteral("cxPass"))->echoMode(), QLineEdit::Password);
    QCOMPARE(loginWindow()->findChild<QLineEdit*>(QStringLiteral("cxPass2"))->echoMode(), QLineEdit::Password);
    // cxDonem3 holds a shorter default (D01) than cxDonem2 (F0101) and must be laid out narrower.
    QVERIFY(loginWindow()->findChild<QLineEdit*>(QStringLiteral("cxDonem3"))->width() <
            loginWindow()->findChild<QLineEdit*>(QStringLiteral("cxDonem2"))->width());
    // Showing the window alone opens no connection and writes no file.
    QVERIFY(!session().eta().isOpen());
    QVERIFY(!session().vega().isOpen());
    QVERIFY(!QFile::exists(settingsPath()));
}

void TestLoginDialog::failedLoginShowsErrorAndSavesNothing_data()
{
    QTest::addColumn<QString>("etaFirm");
    QTest::addColumn<QString>("etaPeriod");
    QTest::addColumn<QString>("vegaDatabase");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("targetOpen");
    QTest::addColumn<bool>("sourceOpen");

    // Traced rows: with firm and period empty the file ETA__.sqlite is missing and nothing opens;
    // with YOKDB eta() opens but vega() cannot; with firm BOS both open and the price type check
    // still fails.
    QTest::newRow("ETA firm and period empty")
        << QString() << QString() << QStringLiteral("VEGADB") << QStringLiteral("ETA__.sqlite") << false << false;
    QTest::newRow("VEGA database missing") << QStringLiteral("X") << QStringLiteral("1") << QStringLiteral("YOKDB")
                                           << QStringLiteral("YOKDB.sqlite") << true << false;
    QTest::newRow("no price types") << QStringLiteral("BOS") << QStringLiteral("1") << QStringLiteral("VEGADB")
                                    << QStringLiteral("STKFIYTIP") << true << true;
}

void TestLoginDialog::failedLoginShowsErrorAndSavesNothing()
{
    QFETCH(QString, etaFirm);
    QFETCH(QString, etaPeriod);
    QFETCH(QString, vegaDatabase);
    QFETCH(QString, error);
    QFETCH(bool, targetOpen);
    QFETCH(bool, sourceOpen);

    createForms(settingsPath());
    // The working fields come first and the row then overwrites firm, period and second database,
    // so only the row's choice differs from a login that works.
    typeWorkingFields();
    type(QStringLiteral("cxFirma"), etaFirm);
    type(QStringLiteral("cxDonem"), etaPeriod);
    type(QStringLiteral("cxFirma2"), vegaDatabase);
    // Snapshot taken before the click, so the test can show that a failure leaves the fields as
    // typed.
    const app::LoginSettings typed = loginWindow()->fields();

    QVERIFY(!login());

    const QStringList errors = errorsShown();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(error), qPrintable(errors.first()));
    QCOMPARE(session().eta().isOpen(), targetOpen);
    QCOMPARE(session().vega().isOpen(), sourceOpen);
    // A failure saves nothing, neither a file nor secrets, and leaves no override cursor behind.
    QVERIFY(!QFile::exists(settingsPath()));
    QVERIFY(m_session->store().secrets().isEmpty());
    QVERIFY(loginWindow()->fields() == typed);
    QVERIFY(!mainWindow());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestLoginDialog::loginSavesAndOpensTheMainWindowInItsPlace()
{
    QFile settings(settingsPath());
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // A settings file as left by an earlier run: its [ETA] and [VEGA] values must reach the main
    // window, and Seri=A must survive the save.
    settings.write("[ETA]\r\nSMMM=Ali Veli\r\nAY=03-MART\r\n[VEGA]\r\nSeri=A\r\n");
    settings.close();
    createForms(settingsPath());
    typeWorkingFields();
    // A QPointer clears itself when the dialog is deleted, which QTRY_VERIFY waits for below; its
    // name hides the login() method, hence this->login.
    const QPointer<app::gui::LoginDialog> login = loginWindow();

    const bool shown = this->login([this] {
        QVERIFY(mainWindow()->isVisible());
        QVERIFY(!mainWindow()->isModal());
        QCOMPARE(mainWindow()->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), QStringLiteral("A"));
        QCOMPARE(mainWindow()->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(), QStringLiteral("Ali Veli"));
        QCOMPARE(mainWindow()->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(),
                 QStringLiteral("03-MART"));
        // The title joins the version with both database names; F0101/D01 are the untouched
        // cxDonem2 and cxDonem3 defaults.
        QCOMPARE(mainWindow()->windowTitle(),
                 QStringLiteral("Velkoran " VELKORAN_VERSION " - ETA_X_1 · VEGADB F0101/D01"));
        QCOMPARE(mainWindow()->priceTypes().rowCount(), 1);
        QCOMPARE(mainWindow()->priceTypes().row(0).text(QStringLiteral("STKFTFIYADI")), QStringLiteral("Toptan"));
    });

    QVERIFY(shown);
    QVERIFY(errorsShown().isEmpty());
    // The login window is closed at once and gone once the click is over.
    QVERIFY(!loginWindow());
    QVERIFY(login && !login->isVisible());
    // QTRY_VERIFY spins the event loop until the dialog object is actually deleted.
    QTRY_VERIFY(!login);
    QVERIFY(session().eta().isOpen() && session().vega().isOpen());
    // books() keeps the server that was typed into the dialog.
    QCOMPARE(session().books().etaServer, m_folder->settings({}).server);
    const QString saved = settingsText();
    QVERIFY2(saved.contains(QStringLiteral("Firma=X")), qPrintable(saved));
    QVERIFY(saved.contains(QStringLiteral("Seri=A")));
    QVERIFY2(!saved.contains(QStringLiteral("gizli")), qPrintable(saved));
    // Exactly two secrets, one for each connection password.
    QCOMPARE(m_session->store().secrets().size(), 2);
    QVERIFY(m_session->store().secrets().values().contains(QStringLiteral("gizli-eta")));
    QVERIFY(m_session->store().secrets().values().contains(QStringLiteral("gizli-vega")));
}

void TestLoginDialog::loginHandsOverTheValuesReadAtStartUp()
{
    // No settings file exists at start-up, so the values handed over below, B, SMMM. and '
    // 1-Ocak', are the ones read then, not those written afterwards.
    createForms(settingsPath());
    typeWorkingFields();
    // Newer values written meanwhile; the login still hands over those read at start-up.
    app::SettingsFile(settingsPath(), m_session->store())
        .writeListing(QStringLiteral("K"), QStringLiteral("Yeni"), QStringLiteral("05-MAYIS"));

    // A failing login leaves the login window open, to try again.
    type(QStringLiteral("cxFirma2"), QStringLiteral("YOKDB"));
    // The failed attempt records one error and the dialog stays up for the second try.
    QVERIFY(!login());
    QCOMPARE(errorsShown().size(), 1);
    QVERIFY(loginWindow()->isVisible());

    type(QStringLiteral("cxFirma2"), QStringLiteral("VEGADB"));
    QVERIFY(login([this] {
        QCOMPARE(mainWindow()->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), QStringLiteral("B"));
        QCOMPARE(mainWindow()->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(), QStringLiteral("SMMM."));
        QCOMPARE(mainWindow()->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(),
                 QStringLiteral(" 1-Ocak"));
        const QString log = mainWindow()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        // The log holds a single connection line, written for the successful attempt only.
        QCOMPARE(log, QStringLiteral("İşlem Logları\nBağlantı: ETA_X_1 · VEGADB F0101/D01"));
    }));
    // Still one: the second, working login adds no error.
    QCOMPARE(errorsShown().size(), 1);
}

void TestLoginDialog::enterInFieldDoesNotLogIn()
{
    createForms(settingsPath());
    typeWorkingFields();
    auto* firm = loginWindow()->findChild<QLineEdit*>(QStringLiteral("cxFirma"));
    firm->setFocus();

    // Both Return and keypad Enter are tried, since either key can trigger a dialog's default
    // button.
    QTest::keyClick(firm, Qt::Key_Return);
    QTest::keyClick(firm, Qt::Key_Enter, Qt::KeypadModifier);

    // Neither key started a login: no main window, no open eta(), no file.
    QVERIFY(!mainWindow());
    QVERIFY(!session().eta().isOpen());
    QVERIFY(!QFile::exists(settingsPath()));
    QVERIFY(loginWindow()->isVisible());
    // The same fields do log in with the button.
    QVERIFY(login());
}

void TestLoginDialog::unwritableSettingsKeepMainWindowHidden()
{
    // A file where the settings folder should be: nothing can be written there, whoever runs the test.
    const QString blocked = QDir(m_session->folder()).filePath(QStringLiteral("engel"));
    // Creating the plain file 'engel' makes the INI path below lie under a file, so the settings
    // can never be written there.
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString settingsPath = blocked + QStringLiteral("/velkoran.INI");
    createForms(settingsPath);
    typeWorkingFields();

    QVERIFY(!login());

    const QStringList errors = errorsShown();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(QStringLiteral("Ayarlar dosyasına yazılamadı: ")), qPrintable(errors.first()));
    QVERIFY(errors.first().contains(QStringLiteral("velkoran.INI")));
    // Both connections were open before saving failed, and they stay open although the main window
    // never shows.
    QVERIFY(session().eta().isOpen() && session().vega().isOpen());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Encryption turned off in the settings file is said under the fields, and only then.
void TestLoginDialog::plainConnectionIsSaidInTheWindow()
{
    createForms(settingsPath());
    auto* notice = loginWindow()->findChild<QLabel*>(QStringLiteral("LblSifreleme"));
    QVERIFY(notice);
    // Without a settings file the encryption notice exists but stays hidden.
    QVERIFY(!notice->isVisible());
    // The first windows are destroyed before the file is written and then read again by the second
    // createForms().
    m_startup.reset();

    // Sifreleme=Hayir under Baglanti is what makes the notice show and fields().encrypted come out
    // false.
    app::IniFile(settingsPath())
        .write(QStringLiteral("Baglanti"), QStringLiteral("Sifreleme"), QStringLiteral("Hayir"));
    createForms(settingsPath());
    notice = loginWindow()->findChild<QLabel*>(QStringLiteral("LblSifreleme"));
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().startsWith(QStringLiteral("Şifreleme kapalı")));
    QVERIFY(!loginWindow()->fields().encrypted);
}

// No window loops on its own: the program's one loop runs from the login to the main window's close.
void TestLoginDialog::closingTheMainWindowEndsTheProgram()
{
    createForms(settingsPath());
    typeWorkingFields();
    bool loggedIn = false;
    // Queued with zero delay so it runs only after run() has started the event loop; logging in
    // and closing from inside that loop is what must let run() return.
    QTimer::singleShot(0, this, [this, &loggedIn] {
        loggedIn = login();
        if (loggedIn)
            mainWindow()->close();
    });
    // Should the program not end, the test does, with a failure.
    const testsupport::EventLoopWatchdog watchdog;

    // run() must return 0 by itself once the main window closes; a fired watchdog would mean the
    // loop was stopped from outside.
    QCOMPARE(m_startup->run(), 0);
    QVERIFY(!watchdog.fired());
    QVERIFY(loggedIn);
    QVERIFY(!mainWindow()->isVisible());
}

// QTEST_MAIN supplies main() and the application object the widgets need; the .moc include is
// needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestLoginDialog)
#include "tst_logindialog.moc"
