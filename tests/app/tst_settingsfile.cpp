/*
 * Exercises SettingsFile, which keeps the login and listing settings in an INI file encoded in
 * code page 1254, while passwords go to a credential store under a side/server/user key. Before
 * each test, init supplies a new temporary folder, the file path inside it and an empty in-memory
 * store. The helpers fileText and storeText go through the cp1254 codec, and crlf builds text with
 * a CR LF after every line, so the file can be compared byte for byte. The tests cover defaults,
 * refusal of files that are not text, single reading, key order, round trips, moving old plain
 * passwords, stopped writes, file location and the parsing of the optional settings.
 */
#include "app/Cp1254.h"
#include "app/IniFile.h"
#include "app/LoginService.h"
#include "app/SettingsFile.h"
#include "db/Error.h"
#include "testsupport/InMemoryCredentialStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using app::LoginSettings;
using app::SettingsFile;
using testsupport::InMemoryCredentialStore;

namespace {

// Returns an empty string when the file cannot be opened, so a missing file compares as empty
// text.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? app::cp1254::decode(file.readAll()) : QString();
}

// Writes in code page 1254, the encoding SettingsFile reads, which takes one byte per character.
void storeText(const QString& path, const QString& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(app::cp1254::encode(text));
}

// Every line ends in CR LF, the last one included.
QString crlf(const QStringList& lines)
{
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

// The values carry Turkish letters, backslashes and, in the ETA password, ';' and '=', so writing
// and reading must keep each of them intact.
LoginSettings typed()
{
    LoginSettings s;
    s.etaServer = QStringLiteral("OFİS\\ETA");
    s.etaUser = QStringLiteral("muhasebe");
    s.etaPassword = QStringLiteral("gizli;=1");
    s.etaFirm = QStringLiteral("ABÇ");
    s.etaPeriod = QStringLiteral("2024");
    s.vegaServer = QStringLiteral("OFİS\\SQLEXPRESS");
    s.vegaUser = QStringLiteral("satış");
    s.vegaPassword = QStringLiteral("şifre");
    s.vegaDatabase = QStringLiteral("VEGADB2");
    s.vegaFirmPrefix = QStringLiteral("F0202");
    s.vegaPeriodPrefix = QStringLiteral("D09");
    return s;
}

// Runs a hook before each secret it takes, so a test can break the folder half way through a login.
class HookedStore : public InMemoryCredentialStore
{
public:
    // Called with each key before its secret is stored; when it is empty, the store behaves like
    // its base class.
    std::function<void(const QString&)> beforeWrite;

    // The hook runs before the base write, so anything it breaks in the folder affects the file
    // keys that follow.
    bool write(const QString& key, const QString& secret) override
    {
        if (beforeWrite)
            beforeWrite(key);
        return InMemoryCredentialStore::write(key, secret);
    }
};

// The date handed to writeLogin; it appears in the LastLogin line in the short format of the
// default locale.
const QDate kToday(2025, 3, 14);

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void missingFileGivesTheDefaults_data();
    void missingFileGivesTheDefaults();
    void fileThatIsNoTextIsRefusedByName_data();
    void fileThatIsNoTextIsRefusedByName();
    void fileIsReadOnce();
    void loginWritesItsKeysInOrder();
    void listingWritesOnlyItsThreeKeys();
    void valuesComeBackAsWritten();
    void passwordsNeverReachTheFile_data();
    void passwordsNeverReachTheFile();
    void plainPasswordOfAnOldFileIsMoved_data();
    void plainPasswordOfAnOldFileIsMoved();
    void loginSaysWhenNoStoreKeepsThePassword();
    void failedWriteStopsAtThatKey();
    void fileLiesBesideTheProgram();
    void bothProgramsFindTheWindowProgramsFile_data();
    void bothProgramsFindTheWindowProgramsFile();
    void encryptionIsOffOnlyWhenTheFileSaysNo_data();
    void encryptionIsOffOnlyWhenTheFileSaysNo();
    void batchSettingsTakeWholeNumbersAboveZero_data();
    void batchSettingsTakeWholeNumbersAboveZero();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<InMemoryCredentialStore> m_store;
};

void TestSettingsFile::initTestCase()
{
    // The date is written in the short format of the locale in force.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestSettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A fresh path in a fresh folder, so no test sees another's file.
    m_path = m_dir->filePath(QStringLiteral("Velkoran.INI"));
    m_store = std::make_unique<InMemoryCredentialStore>();
}

void TestSettingsFile::missingFileGivesTheDefaults_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("no file") << false;
    QTest::newRow("empty file") << true;
}

void TestSettingsFile::missingFileGivesTheDefaults()
{
    QFETCH(bool, empty);
    // The "empty file" row creates a zero-byte file, which must read the same as no file.
    if (empty)
        storeText(m_path, QString());
    const LoginSettings s = SettingsFile(m_path, *m_store).read();
    const QList<std::pair<QString, QString>> expected = {
        {s.etaServer, QStringLiteral("SERVER\\ETA")},
        {s.etaUser, QStringLiteral("ETA")},
        {s.etaPassword, QString()},
        {s.etaFirm, QString()},
        {s.etaPeriod, QString()},
        {s.vegaServer, QStringLiteral("SERVER\\SQLEXPRESS")},
        {s.vegaUser, QStringLiteral("sa")},
        {s.vegaPassword, QString()},
        {s.vegaDatabase, QStringLiteral("VEGADB")},
        {s.vegaFirmPrefix, QStringLiteral("F0101")},
        {s.vegaPeriodPrefix, QStringLiteral("D01")},
        {s.series, QStringLiteral("B")},
        {s.accountant, QStringLiteral("SMMM.")},
        {s.month, QStringLiteral(" 1-Ocak")},
        {s.odbcDriver, db::ConnectionSettings::defaultOdbcDriver()},
    };
    for (const auto& [actual, wanted] : expected)
        QCOMPARE(actual, wanted);
    // Reading does not create the file in the "no file" row.
    QCOMPARE(QFile::exists(m_path), empty);
}

// Taken for defaults, such a file sent the login to "SERVER\ETA" with the driver's English error.
void TestSettingsFile::fileThatIsNoTextIsRefusedByName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The explicit length keeps the embedded NUL bytes, which a plain char pointer would cut off.
    QTest::newRow("NUL bytes") << QByteArray("[ETA]\r\nSunucu=OFIS\0\0\r\n", 22);
    QTest::newRow("UTF-16 without a mark") << QByteArray("[\0E\0T\0A\0]\0\r\0\n\0", 14);
    QTest::newRow("bytes no code page takes") << QByteArray("[ETA]\r\nSunucu=\x81\x8D\x90\x9D\r\n");
    QTest::newRow("UTF-8 mark, broken UTF-8") << QByteArray("\xEF\xBB\xBF[ETA]\r\nSunucu=\xC3\x28\r\n");
    // Every byte is set by a fixed formula, so each run checks the same content.
    QByteArray random(4096, Qt::Uninitialized);
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("random") << random;
}

void TestSettingsFile::fileThatIsNoTextIsRefusedByName()
{
    QFETCH(QByteArray, bytes);
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const SettingsFile settings(m_path, *m_store);
    // The error must name the file as the user would see it: an absolute path with native
    // separators.
    const QString name = QDir::toNativeSeparators(QFileInfo(m_path).absoluteFilePath());
    // Reading and both kinds of write must each throw SettingsError rather than treat the bytes as
    // settings.
    for (const std::function<void()>& use : std::initializer_list<std::function<void()>>{
             [&] { settings.read(); }, [&] { settings.writeLogin(typed(), kToday); },
             [&] { settings.writeListing(QStringLiteral("B"), QStringLiteral("SMMM."), QStringLiteral(" 3-Mart")); }}) {
        try {
            use();
            QFAIL("a file that is no text was taken");
        } catch (const db::SettingsError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(name), error.what());
        }
    }
    // Nothing written: the file as it was, no copy beside it, no password moved.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    // The only entry in the folder is the original file, so no copy or temporary file is left
    // beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("Velkoran.INI")});
    QVERIFY(m_store->secrets().isEmpty());
}

// A file of several megabytes was read again for every key.
void TestSettingsFile::fileIsReadOnce()
{
    // The kernel's per-process counters, whose rchar line counts the bytes the process has read.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.exists())
        QSKIP("the bytes a process reads are counted only on Linux");
    const auto bytesRead = [&io] {
        io.open(QIODevice::ReadOnly);
        const QByteArray counts = io.readAll();
        io.close();
        const qsizetype at = counts.indexOf("rchar: ");
        // The offset of 7 skips the "rchar: " label, and the value runs up to the next newline.
        return counts.mid(at + 7, counts.indexOf('\n', at) - at - 7).toLongLong();
    };
    QStringList lines{QStringLiteral("[Notlar]")};
    // 100,000 lines of 44 characters plus CR LF, about 4.6 MB, placed before the one section that
    // matters.
    lines += QStringList(100'000, QStringLiteral("Not=") + QString(40, QLatin1Char('x')));
    // [ETA] comes after all the notes, so finding it means going through the whole file.
    lines += QStringList{QStringLiteral("[ETA]"), QStringLiteral("Sunucu=OFİS\\ETA")};
    storeText(m_path, crlf(lines));
    const qint64 size = QFileInfo(m_path).size();
    const qint64 before = bytesRead();
    const LoginSettings s = SettingsFile(m_path, *m_store).read();
    const qint64 read = bytesRead() - before;
    QCOMPARE(s.etaServer, QStringLiteral("OFİS\\ETA"));
    // At least one full read but less than two; reading the file again for each key would multiply
    // the count.
    QVERIFY2(read >= size && read < 2 * size,
             qPrintable(QStringLiteral("%1 bytes read of a file of %2").arg(read).arg(size)));
}

void TestSettingsFile::loginWritesItsKeysInOrder()
{
    SettingsFile(m_path, *m_store).writeLogin(typed(), kToday);
    // The VEGA Firma key holds the database, Donem holds the firm prefix and DonemYil holds the
    // period prefix. There is no Parola line, and LastLogin keeps the space before '='.
    QCOMPARE(fileText(m_path), crlf({
                                   QStringLiteral("[Login]"),
                                   QStringLiteral("Geliştirici=Velkoran Yazılım"),
                                   QStringLiteral("LastLogin =14.03.2025"),
                                   QStringLiteral("[ETA]"),
                                   QStringLiteral("Sunucu=OFİS\\ETA"),
                                   QStringLiteral("Kullanici=muhasebe"),
                                   QStringLiteral("Firma=ABÇ"),
                                   QStringLiteral("Donem=2024"),
                                   QStringLiteral("[VEGA]"),
                                   QStringLiteral("Sunucu=OFİS\\SQLEXPRESS"),
                                   QStringLiteral("Kullanici=satış"),
                                   QStringLiteral("Firma=VEGADB2"),
                                   QStringLiteral("Donem=F0202"),
                                   QStringLiteral("DonemYil=D09"),
                               }));
}

void TestSettingsFile::listingWritesOnlyItsThreeKeys()
{
    SettingsFile(m_path, *m_store)
        .writeListing(QStringLiteral("A"), QStringLiteral("SMMM. Işık"), QStringLiteral(" 3-Mart"));
    // The series goes under [VEGA] as Seri, and the accountant and month go under [ETA] as SMMM
    // and AY; nothing else is written.
    QCOMPARE(fileText(m_path), crlf({
                                   QStringLiteral("[VEGA]"),
                                   QStringLiteral("Seri=A"),
                                   QStringLiteral("[ETA]"),
                                   QStringLiteral("SMMM=SMMM. Işık"),
                                   QStringLiteral("AY= 3-Mart"),
                               }));
}

void TestSettingsFile::valuesComeBackAsWritten()
{
    const SettingsFile settings(m_path, *m_store);
    // The listing is written before the login, and the expected series "A" shows that the login
    // keeps Seri rather than writing its own series.
    settings.writeListing(QStringLiteral("A"), QStringLiteral("SMMM. Işık"), QStringLiteral(" 3-Mart"));
    LoginSettings written = typed();
    written.series = QStringLiteral("not written at login");
    settings.writeLogin(written, kToday);
    // The driver is written through IniFile directly, as SettingsFile itself never writes it.
    app::IniFile(m_path).write(QStringLiteral("Baglanti"), QStringLiteral("OdbcSurucu"),
                               QStringLiteral("ODBC Driver 17 for SQL Server"));
    // Stays false until Aktarim/EslesmesizSatir is set to "Aktarma".
    QVERIFY(!settings.read().holdUnmatchedLines);
    app::IniFile(m_path).write(QStringLiteral("Aktarim"), QStringLiteral("EslesmesizSatir"), QStringLiteral("Aktarma"));

    LoginSettings expected = typed();
    expected.holdUnmatchedLines = true;
    expected.series = QStringLiteral("A");
    expected.accountant = QStringLiteral("SMMM. Işık");
    expected.month = QStringLiteral(" 3-Mart");
    expected.odbcDriver = QStringLiteral("ODBC Driver 17 for SQL Server");
    // Passwords are part of the comparison, and they come back from the store.
    QCOMPARE(settings.read(), expected);

    // The driver is a setting of the file only; a login leaves it alone.
    settings.writeLogin(written, kToday);
    QCOMPARE(settings.read().odbcDriver, expected.odbcDriver);
}

void TestSettingsFile::passwordsNeverReachTheFile_data()
{
    QTest::addColumn<bool>("storeAvailable");
    QTest::newRow("credential store") << true;
    QTest::newRow("no credential store") << false;
}

void TestSettingsFile::passwordsNeverReachTheFile()
{
    QFETCH(bool, storeAvailable);
    m_store->setAvailable(storeAvailable);
    // An old file still holding a plain Parola key.
    storeText(m_path, crlf({QStringLiteral("[ETA]"), QStringLiteral("Parola=eski")}));
    const SettingsFile settings(m_path, *m_store);
    settings.writeLogin(typed(), kToday);

    const QString text = fileText(m_path);
    // writeLogin removes the old Parola key in both rows, with or without a store.
    QVERIFY(!text.contains(QLatin1String("Parola"), Qt::CaseInsensitive));
    QVERIFY(!text.contains(QLatin1String("gizli")) && !text.contains(QLatin1String("şifre")));
    const LoginSettings read = settings.read();
    // Without a store, passwords read back empty.
    QCOMPARE(read.etaPassword, storeAvailable ? typed().etaPassword : QString());
    QCOMPARE(read.vegaPassword, storeAvailable ? typed().vegaPassword : QString());
    if (!storeAvailable)
        return;
    // Store keys take the form side/server/user, built from the typed values.
    QCOMPARE(m_store->secrets().value(QStringLiteral("ETA/OFİS\\ETA/muhasebe")), QStringLiteral("gizli;=1"));
    QCOMPARE(m_store->secrets().value(QStringLiteral("VEGA/OFİS\\SQLEXPRESS/satış")), QStringLiteral("şifre"));

    // An emptied password field leaves nothing behind.
    LoginSettings cleared = typed();
    cleared.etaPassword.clear();
    settings.writeLogin(cleared, kToday);
    // Clearing the password removes its store entry instead of storing an empty secret.
    QVERIFY(!m_store->secrets().contains(QStringLiteral("ETA/OFİS\\ETA/muhasebe")));
    QCOMPARE(settings.read().etaPassword, QString());
}

void TestSettingsFile::plainPasswordOfAnOldFileIsMoved_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("acceptWrites");
    QTest::addColumn<bool>("moved");
    QTest::newRow("store takes it") << true << true << true;
    QTest::newRow("no store") << false << true << false;
    QTest::newRow("store refuses") << true << false << false;
}

void TestSettingsFile::plainPasswordOfAnOldFileIsMoved()
{
    QFETCH(bool, available);
    QFETCH(bool, acceptWrites);
    QFETCH(bool, moved);
    m_store->setAvailable(available);
    m_store->setAcceptWrites(acceptWrites);
    const QString old = crlf({QStringLiteral("[ETA]"), QStringLiteral("Sunucu=S1"), QStringLiteral("Kullanici=U1"),
                              QStringLiteral("Parola=eski"), QStringLiteral("Firma=F"), QStringLiteral("[VEGA]"),
                              QStringLiteral("Parola=vega")});
    storeText(m_path, old);

    // The file's plain passwords are returned in every row, whether they are moved or not.
    const LoginSettings read = SettingsFile(m_path, *m_store).read();
    QCOMPARE(read.etaPassword, QStringLiteral("eski"));
    QCOMPARE(read.vegaPassword, QStringLiteral("vega"));
    if (moved) {
        // When moved, only the Parola lines go and the rest keeps its order. [VEGA] names no
        // server or user, so its key uses the defaults.
        QCOMPARE(fileText(m_path),
                 crlf({QStringLiteral("[ETA]"), QStringLiteral("Sunucu=S1"), QStringLiteral("Kullanici=U1"),
                       QStringLiteral("Firma=F"), QStringLiteral("[VEGA]")}));
        QCOMPARE(m_store->secrets().value(QStringLiteral("ETA/S1/U1")), QStringLiteral("eski"));
        QCOMPARE(m_store->secrets().value(QStringLiteral("VEGA/SERVER\\SQLEXPRESS/sa")), QStringLiteral("vega"));
    } else {
        // When the store is missing or refuses, the file is left byte for byte as it was and the
        // store stays empty.
        QCOMPARE(fileText(m_path), old);
        QVERIFY(m_store->secrets().isEmpty());
    }
}

// An old plain password stays in the file until a login with it succeeds; that login removes it
// and says why, and says once per run that passwords are not remembered.
void TestSettingsFile::loginSaysWhenNoStoreKeepsThePassword()
{
    m_store->setAvailable(false);
    const QString old = crlf({QStringLiteral("[ETA]"), QStringLiteral("Parola=eski")});
    storeText(m_path, old);
    const SettingsFile settings(m_path, *m_store);
    QCOMPARE(settings.read().etaPassword, QStringLiteral("eski"));
    // Reading twice changes nothing; without a store, a read never rewrites the file.
    QCOMPARE(settings.read().etaPassword, QStringLiteral("eski"));
    QCOMPARE(fileText(m_path), old);

    LoginSettings login = typed();
    login.etaPassword = QStringLiteral("eski");
    // The first message says there is no password store, and the second that the plain ETA
    // password was removed.
    const QStringList first = settings.writeLogin(login, kToday);
    QCOMPARE(first.size(), 2);
    QVERIFY2(first.at(0).contains(QStringLiteral("parola deposu yok")), qPrintable(first.at(0)));
    QVERIFY2(first.at(1).contains(QStringLiteral("açık ETA parolası kaldırıldı")), qPrintable(first.at(1)));
    QVERIFY(!fileText(m_path).contains(QLatin1String("Parola")));

    // A second login with the same values says nothing: no plain password is left, and the store
    // note has already been given.
    QVERIFY(settings.writeLogin(login, kToday).isEmpty());
    login.etaPassword.clear();
    login.vegaPassword.clear();
    // With empty passwords there is nothing to say, even from a new SettingsFile.
    QVERIFY(SettingsFile(m_path, *m_store).writeLogin(login, kToday).isEmpty());

    m_store->setAvailable(true);
    QVERIFY(SettingsFile(m_path, *m_store).writeLogin(typed(), kToday).isEmpty());
}

void TestSettingsFile::failedWriteStopsAtThatKey()
{
    // The file lives in its own subfolder, so the hook can swap that folder for a plain file.
    const QString folder = m_dir->filePath(QStringLiteral("ayarlar"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/Velkoran.INI");
    HookedStore store;
    // At the VEGA password the folder gives way to a plain file: every later key fails.
    store.beforeWrite = [&](const QString& key) {
        // At the first VEGA secret, the folder is renamed away and a file is put at its path, so
        // nothing can be written at the settings path any more.
        if (key.startsWith(QLatin1String("VEGA/"))) {
            QDir().rename(folder, folder + QStringLiteral(".eski"));
            storeText(folder, QStringLiteral("x"));
        }
    };

    QString message;
    try {
        SettingsFile(path, store).writeLogin(typed(), kToday);
    } catch (const app::SettingsWriteError& error) {
        message = QString::fromUtf8(error.what());
    }
    // The message starts with the fixed text, the native path and a newline.
    QVERIFY2(message.startsWith(QStringLiteral("Ayarlar dosyasına yazılamadı: ") + QDir::toNativeSeparators(path) +
                                QLatin1Char('\n')),
             qPrintable(message));
    // The renamed folder keeps what was written before the VEGA password. LastLogin is missing
    // although it sits second in a complete file, so it is among the keys written after that
    // password.
    QCOMPARE(fileText(folder + QStringLiteral(".eski/Velkoran.INI")),
             crlf({QStringLiteral("[Login]"), QStringLiteral("Geliştirici=Velkoran Yazılım"), QStringLiteral("[ETA]"),
                   QStringLiteral("Sunucu=OFİS\\ETA"), QStringLiteral("Kullanici=muhasebe"),
                   QStringLiteral("Firma=ABÇ"), QStringLiteral("Donem=2024"), QStringLiteral("[VEGA]"),
                   QStringLiteral("Sunucu=OFİS\\SQLEXPRESS"), QStringLiteral("Kullanici=satış")}));
}

void TestSettingsFile::fileLiesBesideTheProgram()
{
    // The test program, like the program on Linux, has no extension to replace.
    QCOMPARE(SettingsFile::besideProgram(), QCoreApplication::applicationFilePath() + QStringLiteral(".INI"));
}

// The command-line tool stands beside the window program and reads its file; a given file wins.
void TestSettingsFile::bothProgramsFindTheWindowProgramsFile_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("found");
    const QString folder = QStringLiteral("/opt/ofis/");
    const QString own = folder + QStringLiteral("velkoran.INI");
    // A trailing "-cli" and an ".exe" are both dropped before .INI is added, so all four programs
    // share one file.
    QTest::newRow("window on Linux") << folder + QStringLiteral("velkoran") << QString() << own;
    QTest::newRow("window on Windows") << folder + QStringLiteral("velkoran.exe") << QString() << own;
    QTest::newRow("command line on Linux") << folder + QStringLiteral("velkoran-cli") << QString() << own;
    QTest::newRow("command line on Windows") << folder + QStringLiteral("velkoran-cli.exe") << QString() << own;
    QTest::newRow("renamed copy keeps its own file")
        << folder + QStringLiteral("ikinci-cli.exe") << QString() << folder + QStringLiteral("ikinci.INI");
    QTest::newRow("file given") << QString() << QStringLiteral("/tmp/ayar.INI") << QStringLiteral("/tmp/ayar.INI");
}

void TestSettingsFile::bothProgramsFindTheWindowProgramsFile()
{
    QFETCH(QString, program);
    QFETCH(QString, given);
    QFETCH(QString, found);
    // A given path is returned by locate as it is.
    if (!given.isEmpty())
        QCOMPARE(SettingsFile::locate(given), found);
    else
        QCOMPARE(SettingsFile::besideProgram(program), found);
}

void TestSettingsFile::encryptionIsOffOnlyWhenTheFileSaysNo_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("encrypted");
    // With no value, the connection stays encrypted.
    QTest::newRow("missing") << QString() << true;
    QTest::newRow("Hayir") << QStringLiteral("Hayir") << false;
    // Both spellings are accepted, and so is upper case.
    QTest::newRow("Hayır") << QStringLiteral("Hayır") << false;
    QTest::newRow("HAYIR") << QStringLiteral("HAYIR") << false;
    QTest::newRow("Evet") << QStringLiteral("Evet") << true;
    // A typing slip keeps the connection encrypted rather than opening it.
    QTest::newRow("Hyr") << QStringLiteral("Hyr") << true;
}

void TestSettingsFile::encryptionIsOffOnlyWhenTheFileSaysNo()
{
    QFETCH(QString, value);
    QFETCH(bool, encrypted);
    // isNull tells the "missing" row apart from any written value.
    if (!value.isNull())
        app::IniFile(m_path).write(QStringLiteral("Baglanti"), QStringLiteral("Sifreleme"), value);
    const LoginSettings settings = SettingsFile(m_path, *m_store).read();
    QCOMPARE(settings.encrypted, encrypted);
    // Both the source and the target connection settings take the flag from the file.
    QCOMPARE(app::LoginService::targetSettings(settings).encrypted, encrypted);
    QCOMPARE(app::LoginService::sourceSettings(settings).encrypted, encrypted);
}

void TestSettingsFile::batchSettingsTakeWholeNumbersAboveZero_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("batchSize");
    // 50 is the default batch size.
    QTest::newRow("missing") << QString() << 50;
    // Surrounding spaces are trimmed, so " 10 " gives 10.
    QTest::newRow("10") << QStringLiteral(" 10 ") << 10;
    QTest::newRow("0") << QStringLiteral("0") << 50;
    QTest::newRow("-5") << QStringLiteral("-5") << 50;
    QTest::newRow("text") << QStringLiteral("elli") << 50;
}

void TestSettingsFile::batchSettingsTakeWholeNumbersAboveZero()
{
    QFETCH(QString, value);
    QFETCH(int, batchSize);
    if (!value.isNull()) {
        app::IniFile(m_path).write(QStringLiteral("Aktarim"), QStringLiteral("Parti"), value);
        // The same text goes to both keys, so one row checks the parsing of both.
        app::IniFile(m_path).write(QStringLiteral("Aktarim"), QStringLiteral("PartiSuresi"), value);
    }
    const LoginSettings settings = SettingsFile(m_path, *m_store).read();
    QCOMPARE(settings.batchSize, batchSize);
    // An invalid value falls back to 50 and 1000 ms; the "10" row gives a batch size of 10 and 10
    // ms.
    QCOMPARE(settings.batchMilliseconds, batchSize == 50 ? 1000 : batchSize);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
