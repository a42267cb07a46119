/*
 * Tests the login window through gui::Forms, which is given a settings path and an in-memory
 * credential store and provides the global LoginForm1 and Menuler1 windows. Each test builds fresh
 * SQLite databases in init(), shows LoginForm1 via createForms(), types into its line edits by
 * object name and clicks BtnBaglan. Menuler1 opens modally, so the click returns only once that
 * window closes; watchMainWindow() therefore polls from a timer inside the modal loop, runs the
 * test's checks there and closes the window. Errors come from the headless MessageBox record,
 * while the settings file in a temporary folder and the store show what a login saved.
 */
#include "Version.h"
#include "app/IniFile.h"
#include "app/LoginService.h"
#include "app/gui/Forms.h"
#include "app/gui/TLoginForm1.h"
#include "app/gui/TMenuler1.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SchemaScript.h"
#include "testsupport/InMemoryCredentialStore.h"
#include "testsupport/SqliteFolder.h"
#include "testsupport/TestEngine.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using gui::MessageBox;

class TestLoginForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests: it picks the database engine from the environment and sets
    // MessageBox headless, so boxes are recorded for errorsShown() instead of blocking.
    void initTestCase();
    void init();
    void cleanup();

    void firstStartShowsDefaults();
    // Each row gives the firm, period and second database to type, a text the single error must
    // contain, and whether ADOConnection1 and ADOConnection2 remain open afterwards.
    void failedLoginShowsErrorAndSavesNothing_data();
    void failedLoginShowsErrorAndSavesNothing();
    void loginSavesAndShowsMainWindowModally();
    void secondLoginResetsOnlyCarriedBoxes();
    void enterInFieldDoesNotLogIn();
    void unwritableSettingsKeepMainWindowHidden();
    void plainConnectionIsSaidInTheWindow();

private:
    // The new Forms is built before the assignment releases the old one, so a test that builds
    // twice resets m_forms first, as plainConnectionIsSaidInTheWindow does.
    void createForms(const QString& settingsPath);
    void type(const QString& field, const QString& text) const;
    void typeWorkingFields() const;
    QString text(const QString& field) const;
    QString settingsText() const;
    QStringList errorsShown() const;
    // Runs `action`; whenever the main window comes up modally meanwhile, `inspect` runs inside it
    // and the window is closed. Returns whether it came up.
    bool watchMainWindow(const std::function<void()>& action, const std::function<void()>& inspect = {});
    bool login(const std::function<void()>& inspect = {});

    std::unique_ptr<testsupport::SqliteFolder> m_folder;
    // Holds the settings file; QTemporaryDir removes it with its contents when reset in cleanup().
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    // Receives the passwords a login saves, so tests can check that they never reach the INI file.
    std::unique_ptr<testsupport::InMemoryCredentialStore> m_store;
    std::unique_ptr<gui::Forms> m_forms;
    // Set anew in init() for each test; unwritableSettingsKeepMainWindowHidden points it under a
    // plain file.
    QString m_settingsPath;
};

void TestLoginForm::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    MessageBox::setHeadless(true);
}

void TestLoginForm::init()
{
    m_folder = std::make_unique<testsupport::SqliteFolder>(
        QStringList{QStringLiteral("ETA_X_1"), QStringLiteral("ETA_BOS_1"), QStringLiteral("VEGADB")});
    db::Connection setup(QStringLiteral("setup"), db::Connection::Role::Eta);
    setup.open(m_folder->settings(QStringLiteral("ETA_X_1")));
    db::SchemaScript::apply(setup, db::SchemaScript::Database::EtaCompany);
    db::Query(setup, QStringLiteral("INSERT INTO STKFIYTIP (STKFTFIYNO, STKFTFIYADI) VALUES (1, 'Toptan')")).execute();
    setup.close();

    m_settingsDir = std::make_unique<QTemporaryDir>();
    // The file is only named here, not created, so each test starts with no settings.
    m_settingsPath = m_settingsDir->filePath(QStringLiteral("velkoran.INI"));
    m_store = std::make_unique<testsupport::InMemoryCredentialStore>();
    MessageBox::clearShown();
}

void TestLoginForm::cleanup()
{
    // Forms goes first, since it was given *m_store and a path inside m_settingsDir.
    m_forms.reset();
    m_store.reset();
    m_settingsDir.reset();
    m_folder.reset();
}

void TestLoginForm::createForms(const QString& settingsPath)
{
    m_forms = std::make_unique<gui::Forms>(settingsPath, *m_store);
    LoginForm1->show();
    // A failing QVERIFY only leaves this helper; the test continues with the failure recorded.
    QVERIFY(QTest::qWaitForWindowExposed(LoginForm1));
}

void TestLoginForm::type(const QString& field, const QString& text) const
{
    auto* edit = LoginForm1->findChild<QLineEdit*>(field);
    QVERIFY2(edit, qPrintable(field));
    // Cleared so the typed text replaces a default instead of being appended; keyClicks types key
    // by key, as a user would.
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Fields that log in to the test databases.
void TestLoginForm::typeWorkingFields() const
{
    // An empty name gives the folder's common server for both logins; firm X and period 1 lead to
    // ETA_X_1, and the 'gizli' passwords are later looked for in the store and the file.
    const QString server = m_folder->settings({}).server;
    type(QStringLiteral("cxSunucu"), server);
    type(QStringLiteral("cxFirma"), QStringLiteral("X"));
    type(QStringLiteral("cxDonem"), QStringLiteral("1"));
    type(QStringLiteral("cxPass"), QStringLiteral("gizli-eta"));
    type(QStringLiteral("cxSunucu2"), server);
    type(QStringLiteral("cxFirma2"), QStringLiteral("VEGADB"));
    type(QStringLiteral("cxPass2"), QStringLiteral("gizli-vega"));
}

QString TestLoginForm::text(const QString& field) const
{
    return LoginForm1->findChild<QLineEdit*>(field)->text();
}

QString TestLoginForm::settingsText() const
{
    QFile file(m_settingsPath);
    // A missing file reads as an empty string, so the contains() checks fail with a message.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

QStringList TestLoginForm::errorsShown() const
{
    QStringList texts;
    for (const MessageBox::Shown& shown : MessageBox::shown()) {
        // Only Critical boxes count as errors.
        if (shown.kind == MessageBox::Kind::Critical)
            texts.append(shown.text);
    }
    return texts;
}

bool TestLoginForm::watchMainWindow(const std::function<void()>& action, const std::function<void()>& inspect)
{
    bool shown = false;
    // A timer is the only way in: action() does not return while Menuler1 runs its own modal loop,
    // and only that loop delivers the timeouts.
    QTimer inside;
    // Capturing by reference is sound here because the timer is local and is destroyed before this
    // function returns.
    connect(&inside, &QTimer::timeout, this, [&] {
        // Ticks that come before or after the modal window are ignored.
        if (!Menuler1->isExecuting())
            return;
        shown = true;
        // Closed even when a check inside fails, or the modal window would never end.
        const auto close = qScopeGuard([] { Menuler1->close(); });
        if (inspect)
            inspect();
    });
    // Polls every 10 ms; being local, the timer cannot fire into a later test.
    inside.start(10);
    action();
    return shown;
}

bool TestLoginForm::login(const std::function<void()>& inspect)
{
    // If the login succeeds, the modal main window runs inside click() until the timer's guard
    // closes it, and only then does click() return.
    return watchMainWindow([] { LoginForm1->findChild<QPushButton*>(QStringLiteral("BtnBaglan"))->click(); }, inspect);
}

void TestLoginForm::firstStartShowsDefaults()
{
    // No settings file exists yet, so every field must show its built-in default.
    createForms(m_settingsPath);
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

    // Empty firm and period give the database name ETA__, as the first failure row's ETA__.sqlite
    // shows.
    QCOMPARE(app::LoginService::targetSettings(LoginForm1->fields()).database, QStringLiteral("ETA__"));
    QCOMPARE(LoginForm1->windowTitle(), QStringLiteral("Giriş"));
    // The window keeps a fixed size of 513 by 373.
    QCOMPARE(LoginForm1->size(), QSize(513, 373));
    QCOMPARE(LoginForm1->findChild<QLineEdit*>(QStringLiteral("cxPass"))->echoMode(), QLineEdit::Password);
    QCOMPARE(LoginForm1->findChild<QLineEdit*>(QStringLiteral("cxPass2"))->echoMode(), QLineEdit::Password);
    QVERIFY(LoginForm1->findChild<QLineEdit*>(QStringLiteral("cxDonem3"))->width() <
            LoginForm1->findChild<QLineEdit*>(QStringLiteral("cxDonem2"))->width());
    // Showing the window alone opens neither connection and writes no file.
    QVERIFY(!LoginForm1->ADOConnection1().isOpen());
    QVERIFY(!LoginForm1->ADOConnection2().isOpen());
    QVERIFY(!QFile::exists(m_settingsPath));
}

void TestLoginForm::failedLoginShowsErrorAndSavesNothing_data()
{
    QTest::addColumn<QString>("etaFirm");
    QTest::addColumn<QString>("etaPeriod");
    QTest::addColumn<QString>("vegaDatabase");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("targetOpen");
    QTest::addColumn<bool>("sourceOpen");

    // Traced rows: empty firm and period leave ETA__.sqlite missing and nothing opens; YOKDB opens
    // ADOConnection1 but not ADOConnection2; firm BOS opens both and still fails on STKFIYTIP,
    // since init() gives ETA_BOS_1 no schema or price type.
    QTest::newRow("ETA firm and period empty")
        << QString() << QString() << QStringLiteral("VEGADB") << QStringLiteral("ETA__.sqlite") << false << false;
    QTest::newRow("VEGA database missing") << QStringLiteral("X") << QStringLiteral("1") << QStringLiteral("YOKDB")
                                           << QStringLiteral("YOKDB.sqlite") << true << false;
    QTest::newRow("no price types") << QStringLiteral("BOS") << QStringLiteral("1") << QStringLiteral("VEGADB")
                                    << QStringLiteral("STKFIYTIP") << true << true;
}

void TestLoginForm::failedLoginShowsErrorAndSavesNothing()
{
    QFETCH(QString, etaFirm);
    QFETCH(QString, etaPeriod);
    QFETCH(QString, vegaDatabase);
    QFETCH(QString, error);
    QFETCH(bool, targetOpen);
    QFETCH(bool, sourceOpen);

    createForms(m_settingsPath);
    typeWorkingFields();
    type(QStringLiteral("cxFirma"), etaFirm);
    type(QStringLiteral("cxDonem"), etaPeriod);
    type(QStringLiteral("cxFirma2"), vegaDatabase);
    // Snapshot taken before the click, to show that a failure leaves the fields as typed.
    const app::LoginSettings typed = LoginForm1->fields();

    QVERIFY(!login());

    const QStringList errors = errorsShown();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(error), qPrintable(errors.first()));
    // ADOConnection1 is compared with targetOpen and ADOConnection2 with sourceOpen.
    QCOMPARE(LoginForm1->ADOConnection1().isOpen(), targetOpen);
    QCOMPARE(LoginForm1->ADOConnection2().isOpen(), sourceOpen);
    QVERIFY(!QFile::exists(m_settingsPath));
    QVERIFY(m_store->secrets().isEmpty());
    QVERIFY(LoginForm1->fields() == typed);
    // A failed login never shows Menuler1, saves nothing and leaves no override cursor.
    QVERIFY(!Menuler1->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestLoginForm::loginSavesAndShowsMainWindowModally()
{
    QFile settings(m_settingsPath);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // A settings file as left by an earlier run: its values must reach Menuler1, and Seri=A must
    // survive the save.
    settings.write("[ETA]\r\nSMMM=Ali Veli\r\nAY=03-MART\r\n[VEGA]\r\nSeri=A\r\n");
    settings.close();
    createForms(m_settingsPath);
    typeWorkingFields();

    const bool shown = login([] {
        // Menuler1 must be the active modal widget while the checks run, not just visible.
        QCOMPARE(QApplication::activeModalWidget(), Menuler1);
        QCOMPARE(Menuler1->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), QStringLiteral("A"));
        QCOMPARE(Menuler1->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(), QStringLiteral("Ali Veli"));
        QCOMPARE(Menuler1->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(),
                 QStringLiteral("03-MART"));
        // F0101/D01 in the title are the untouched cxDonem2 and cxDonem3 defaults.
        QCOMPARE(Menuler1->windowTitle(), QStringLiteral("Velkoran " VELKORAN_VERSION " - ETA_X_1 · VEGADB F0101/D01"));
        QCOMPARE(Menuler1->qFiyatTip().rowCount(), 1);
        QCOMPARE(Menuler1->qFiyatTip().row(0).text(QStringLiteral("STKFTFIYADI")), QStringLiteral("Toptan"));
    });

    QVERIFY(shown);
    QVERIFY(errorsShown().isEmpty());
    // Once closed, Menuler1 is hidden while LoginForm1 stays shown for another login, with both
    // connections still open.
    QVERIFY(!Menuler1->isVisible());
    QVERIFY(LoginForm1->isVisible());
    QVERIFY(LoginForm1->ADOConnection1().isOpen() && LoginForm1->ADOConnection2().isOpen());
    // loginSunucu() keeps the server that was typed.
    QCOMPARE(LoginForm1->loginSunucu(), m_folder->settings({}).server);
    const QString saved = settingsText();
    QVERIFY2(saved.contains(QStringLiteral("Firma=X")), qPrintable(saved));
    QVERIFY(saved.contains(QStringLiteral("Seri=A")));
    QVERIFY2(!saved.contains(QStringLiteral("gizli")), qPrintable(saved));
    // Exactly two secrets, one for each connection password.
    QCOMPARE(m_store->secrets().size(), 2);
    QVERIFY(m_store->secrets().values().contains(QStringLiteral("gizli-eta")));
    QVERIFY(m_store->secrets().values().contains(QStringLiteral("gizli-vega")));
}

void TestLoginForm::secondLoginResetsOnlyCarriedBoxes()
{
    createForms(m_settingsPath);
    typeWorkingFields();
    // The first session leaves marks to trace: Edit2 set to ZZ, Edit1 to 25 and one extra log
    // line.
    QVERIFY(login([] {
        Menuler1->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("ZZ"));
        Menuler1->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("25"));
        Menuler1->log(QStringLiteral("ilk oturum"));
    }));
    // The main window stored newer values meanwhile; the login still hands over those read at start-up.
    app::SettingsFile(m_settingsPath, *m_store)
        .writeListing(QStringLiteral("K"), QStringLiteral("Yeni"), QStringLiteral("05-MAYIS"));

    // A failing login leaves the boxes as the operator left them.
    type(QStringLiteral("cxFirma2"), QStringLiteral("YOKDB"));
    // The failed attempt records one error and resets nothing: Edit2 still holds ZZ.
    QVERIFY(!login());
    QCOMPARE(errorsShown().size(), 1);
    QCOMPARE(Menuler1->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), QStringLiteral("ZZ"));

    type(QStringLiteral("cxFirma2"), QStringLiteral("VEGADB"));
    QVERIFY(login([] {
        // Edit2, Edit3 and ComboBox1 return to the values read at start-up, B, SMMM. and '
        // 1-Ocak', while Edit1 keeps the 25 from the first session.
        QCOMPARE(Menuler1->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), QStringLiteral("B"));
        QCOMPARE(Menuler1->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(), QStringLiteral("SMMM."));
        QCOMPARE(Menuler1->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(),
                 QStringLiteral(" 1-Ocak"));
        QCOMPARE(Menuler1->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("25"));
        const QString log = Menuler1->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        const QString opened = QStringLiteral("Bağlantı: ETA_X_1 · VEGADB F0101/D01");
        // The log keeps growing across sessions: header, first connection line, the first
        // session's line, then the second connection line; %1 fills both connection lines.
        QCOMPARE(log, QStringLiteral("İşlem Logları\n%1\nilk oturum\n%1").arg(opened));
    }));
    // Still one: the working login adds no error.
    QCOMPARE(errorsShown().size(), 1);
}

void TestLoginForm::enterInFieldDoesNotLogIn()
{
    createForms(m_settingsPath);
    typeWorkingFields();
    auto* firm = LoginForm1->findChild<QLineEdit*>(QStringLiteral("cxFirma"));
    firm->setFocus();

    // Wrapped in watchMainWindow so that, should a key open the modal window, the timer would
    // close it and the test would report it instead of hanging.
    const bool shown = watchMainWindow([firm] {
        QTest::keyClick(firm, Qt::Key_Return);
        QTest::keyClick(firm, Qt::Key_Enter, Qt::KeypadModifier);
    });

    QVERIFY(!shown);
    // Neither Return nor keypad Enter started a login: nothing opened, no file written.
    QVERIFY(!LoginForm1->ADOConnection1().isOpen());
    QVERIFY(!QFile::exists(m_settingsPath));
    QVERIFY(LoginForm1->isVisible());
    // The same fields do log in with the button.
    QVERIFY(login());
}

void TestLoginForm::unwritableSettingsKeepMainWindowHidden()
{
    // A file where the settings folder should be: nothing can be written there, whoever runs the test.
    const QString blocked = m_settingsDir->filePath(QStringLiteral("engel"));
    // Creating the plain file 'engel' makes the INI path below lie under a file, so the settings
    // can never be written there.
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    m_settingsPath = blocked + QStringLiteral("/velkoran.INI");
    createForms(m_settingsPath);
    typeWorkingFields();

    QVERIFY(!login());

    const QStringList errors = errorsShown();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(QStringLiteral("Ayarlar dosyasına yazılamadı: ")), qPrintable(errors.first()));
    QVERIFY(errors.first().contains(QStringLiteral("velkoran.INI")));
    // Both connections were open before saving failed and stay open, though Menuler1 never shows.
    QVERIFY(LoginForm1->ADOConnection1().isOpen() && LoginForm1->ADOConnection2().isOpen());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Encryption turned off in the settings file is said under the fields, and only then.
void TestLoginForm::plainConnectionIsSaidInTheWindow()
{
    createForms(m_settingsPath);
    // Without a settings file the encryption notice exists but stays hidden.
    auto* notice = LoginForm1->findChild<QLabel*>(QStringLiteral("LblSifreleme"));
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    // Released before the file is written, so the next createForms() builds Forms anew rather than
    // beside the old one.
    m_forms.reset();

    // Sifreleme=Hayir under Baglanti is what makes the notice show and fields().encrypted come out
    // false.
    app::IniFile(m_settingsPath)
        .write(QStringLiteral("Baglanti"), QStringLiteral("Sifreleme"), QStringLiteral("Hayir"));
    createForms(m_settingsPath);
    notice = LoginForm1->findChild<QLabel*>(QStringLiteral("LblSifreleme"));
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().startsWith(QStringLiteral("Şifreleme kapalı")));
    QVERIFY(!LoginForm1->fields().encrypted);
}

// QTEST_MAIN supplies main() and the application object; the .moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestLoginForm)
#include "tst_loginform.moc"
