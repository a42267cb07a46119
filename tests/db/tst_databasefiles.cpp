/*
 * Tests how database failures reach the operator, using a demo ETA/VEGA pair stored as SQLite
 * files in a folder the tests can change, reached through the engine named in the environment.
 * Helpers build a database's file path, run a step and keep the message of any db::Error it
 * throws, and overwrite a file with given bytes. Each test breaks one thing: a file swapped or
 * deleted before commit, a file that is not a database, a read-only connection, a statement on a
 * missing table, a page limit, or a lock held by another thread's connection. It then checks the
 * start of the Turkish message, the file path where one is expected, and what was left on disk.
 */
#include "db/Connection.h"
#include "db/LockWait.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "db/Transaction.h"
#include "testsupport/DemoPair.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestEngine.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

using testsupport::DemoPair;

using namespace Qt::StringLiterals;

namespace {

QString fileOf(const DemoPair& pair, const QString& database)
{
    // The file of a database is its name plus ".sqlite" inside the pair's folder, for example
    // ETA_MASTERV8.sqlite.
    return QDir(pair.folder()).filePath(database + u".sqlite"_s);
}

// The message the operator is shown, empty when the step went through.
template <typename Step> QString failureOf(Step step)
{
    // Only db::Error is caught here, so any other exception passes on to the test.
    try {
        step();
    } catch (const db::Error& error) {
        return error.message();
    }
    return {};
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate makes the file exactly these bytes, and an empty array leaves a zero-length file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Database files that change under an open connection or are not what a connection may open, a
// lock held by another connection, a full disk: every failure names its database in Turkish.
class TestDatabaseFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void commitRefusedWhenAFileChanged_data();
    void commitRefusedWhenAFileChanged();
    void filesThatAreNotDatabasesAreRefusedByName_data();
    void filesThatAreNotDatabasesAreRefusedByName();
    void readOnlyAccessWritesNothing();
    void statementFailuresNameTheirDatabase_data();
    void statementFailuresNameTheirDatabase();
    void fullDiskIsSaid();
    void lockHeldElsewhereIsWaitedForAndSaid_data();
    void lockHeldElsewhereIsWaitedForAndSaid();
};

void TestDatabaseFiles::initTestCase()
{
    // The engine is read from the environment once for all tests and logged, so a failure can be
    // matched to the engine that ran it.
    testsupport::selectEngineFromEnvironment();
    qInfo() << "engine:" << testsupport::engineName();
}

void TestDatabaseFiles::cleanup()
{
    // The lock-wait limit is a setting shared by all connections, and the lock test lowers it to 5
    // seconds for one row, so it is put back after every test.
    db::LockWait::setLimitSeconds(db::Connection::kStatementTimeoutSeconds);
}

void TestDatabaseFiles::commitRefusedWhenAFileChanged_data()
{
    QTest::addColumn<bool>("onVega");
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("sentence");
    const QString eta = u"ETA veritabanında (%1) işlem kaydedilemedi"_s.arg(DemoPair::etaDatabase());
    QTest::newRow("ETA file replaced") << false << DemoPair::etaDatabase() << false << eta;
    QTest::newRow("ETA file deleted") << false << DemoPair::etaDatabase() << true << eta;
    // The master file is changed while the write goes to the ETA database through the ETA
    // connection, and the message names the master database.
    QTest::newRow("master file replaced")
        << false << u"ETA_MASTERV8"_s << false << u"ETA ana veritabanında (ETA_MASTERV8) işlem kaydedilemedi"_s;
    QTest::newRow("VEGA file deleted") << true << DemoPair::vegaDatabase() << true
                                       << u"VEGA veritabanında (%1) işlem kaydedilemedi"_s.arg(
                                              DemoPair::vegaDatabase());
}

// A run that goes on writing into a file renamed away or deleted would report success for bookings
// nobody can read: the commit names the file and rolls back.
void TestDatabaseFiles::commitRefusedWhenAFileChanged()
{
    QFETCH(bool, onVega);
    QFETCH(QString, database);
    QFETCH(bool, deleted);
    QFETCH(QString, sentence);
    DemoPair pair;
    db::Connection& connection = onVega ? pair.vega() : pair.eta();
    const QString file = fileOf(pair, database);
    const QString copy = file + u".kopya"_s;
    // The copy is taken before the write, so putting it in place of the original swaps in a file
    // that has nothing of this transaction.
    QVERIFY(QFile::copy(file, copy));

    db::Transaction transaction(connection);
    const QString write = onVega ? u"UPDATE %1 SET ENTEGRE=1"_s.arg(DemoPair::headerTable())
                                 : u"UPDATE HARREFNO SET HARREFDEGER=7 WHERE HARREFMODUL='1'"_s;
    // The write happens inside the transaction, before the file is removed or swapped, so that
    // only the commit finds the change.
    DemoPair::exec(connection, write);
    if (deleted)
        QVERIFY(QFile::remove(file));
    else
        QVERIFY(QFile::rename(file, file + u".eski"_s) && QFile::rename(copy, file));
    const QString message = failureOf([&] { transaction.commit(); });
    QVERIFY2(message.startsWith(sentence + u": dosya açıldıktan sonra silindi ya da yerine başka bir dosya kondu"_s),
             qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
    // After the refused commit the connection is no longer in a transaction.
    QVERIFY(!connection.inTransaction());
    if (!deleted && !onVega) {
        // The file written to, put back in its place, holds nothing of the write.
        const QString written = fileOf(pair, DemoPair::etaDatabase());
        // In the master row the ETA file was never moved and no .eski exists, so only the reopen
        // and the count run.
        if (QFile::exists(written + u".eski"_s))
            QVERIFY(QFile::remove(written) && QFile::rename(written + u".eski"_s, written));
        pair.reopen();
        QCOMPARE(pair.count(u"HARREFNO"_s, u"HARREFDEGER=7"_s), 0);
    }
}

void TestDatabaseFiles::filesThatAreNotDatabasesAreRefusedByName_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("cause");
    const QString eta =
        u"ETA veritabanına bağlanılamadı (sunucu: %1, veritabanı: "_s + DemoPair::etaDatabase() + u")"_s;
    const QString master = u"ETA ana veritabanına bağlanılamadı (sunucu: %1, veritabanı: ETA_MASTERV8)"_s;
    const QString vega =
        u"VEGA veritabanına bağlanılamadı (sunucu: %1, veritabanı: "_s + DemoPair::vegaDatabase() + u")"_s;
    // 400 copies of one text line, so the file is neither empty nor starts like a database.
    const QByteArray garbage = QByteArray("bu bir veritabanı değil\n").repeated(400);
    const QString empty = u"dosya boş, bir veritabanı değil"_s;
    const QString notDatabase = u"dosya bir veritabanı değil"_s;
    // Each broken file is tried with both kinds of access, because a read-only open must refuse it
    // just as a read-write open does.
    for (const bool readOnly : {false, true}) {
        const char* access = readOnly ? "read-only" : "read-write";
        QTest::addRow("empty ETA file, %s", access)
            << DemoPair::etaDatabase() << QByteArray() << readOnly << eta << empty;
        QTest::addRow("garbage ETA file, %s", access)
            << DemoPair::etaDatabase() << garbage << readOnly << eta << notDatabase;
        QTest::addRow("empty master file, %s", access)
            << u"ETA_MASTERV8"_s << QByteArray() << readOnly << master << empty;
        QTest::addRow("garbage VEGA file, %s", access)
            << DemoPair::vegaDatabase() << garbage << readOnly << vega << notDatabase;
    }
    // A SQLite header over damaged pages: the ETA file is named, not the master database it is opened with.
    QTest::newRow("damaged ETA file") << DemoPair::etaDatabase() << QByteArray() << false << eta
                                      << u"dosya bozuk ya da bir veritabanı değil"_s;
}

void TestDatabaseFiles::filesThatAreNotDatabasesAreRefusedByName()
{
    QFETCH(QString, database);
    QFETCH(QByteArray, content);
    QFETCH(bool, readOnly);
    QFETCH(QString, sentence);
    QFETCH(QString, cause);
    DemoPair pair;
    // Both connections are closed before the file is overwritten, so the test connection below is
    // the only one that opens it.
    pair.eta().close();
    pair.vega().close();
    const QString file = fileOf(pair, database);
    if (QString::fromUtf8(QTest::currentDataTag()).startsWith(u"damaged"_s))
        content = testsupport::fileBytes(file).left(100) + QByteArray(8092, '\x5a');
    writeFile(file, content);

    const bool onVega = database == DemoPair::vegaDatabase();
    db::ConnectionSettings settings = onVega ? pair.vegaSettings() : pair.etaSettings();
    settings.access = readOnly ? db::FileAccess::ReadOnly : db::FileAccess::ReadWrite;
    db::Connection connection(u"refused"_s, onVega ? db::Connection::Role::Vega : db::Connection::Role::Eta);
    const QString message = failureOf([&] { connection.open(settings); });
    // The server fills the %1 left in the sentence, and the cause follows after ": ".
    QVERIFY2(message.startsWith(sentence.arg(settings.server) + u": "_s + cause), qPrintable(message));
    // The message for a damaged file is not checked for the path, so only the other causes must
    // name it.
    if (!cause.startsWith(u"dosya bozuk"_s))
        QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
    QVERIFY(!connection.isOpen());
    // Not made into a database on the way.
    QCOMPARE(testsupport::fileBytes(file), content);
}

// A command that only reads cannot write, and leaves the files as they were.
void TestDatabaseFiles::readOnlyAccessWritesNothing()
{
    DemoPair pair(DemoPair::Contents::ListingInvoices);
    pair.eta().close();
    pair.vega().close();
    // Both files are read before the read-only connection opens, so that any byte it changes would
    // show in the comparison below.
    const QByteArray eta = testsupport::fileBytes(fileOf(pair, DemoPair::etaDatabase()));
    const QByteArray master = testsupport::fileBytes(fileOf(pair, u"ETA_MASTERV8"_s));

    db::ConnectionSettings settings = pair.etaSettings();
    settings.access = db::FileAccess::ReadOnly;
    db::Connection connection(u"read-only"_s, db::Connection::Role::Eta);
    connection.open(settings);
    QCOMPARE(DemoPair::rows(connection, u"SELECT * FROM HARREFNO"_s).rowCount(), 3);
    // The check only needs the master table to be readable; zero rows would also pass.
    QVERIFY(DemoPair::rows(connection, u"SELECT * FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP"_s).rowCount() >= 0);
    const QString message =
        failureOf([&] { DemoPair::exec(connection, u"UPDATE HARREFNO SET HARREFDEGER=9 WHERE HARREFMODUL='1'"_s); });
    QVERIFY2(message.startsWith(u"ETA veritabanına (%1) yazılamadı: dosya salt okunur, yazma izni yok.\n"_s.arg(
                 DemoPair::etaDatabase())),
             qPrintable(message));
    connection.close();
    QCOMPARE(testsupport::fileBytes(fileOf(pair, DemoPair::etaDatabase())), eta);
    QCOMPARE(testsupport::fileBytes(fileOf(pair, u"ETA_MASTERV8"_s)), master);
}

void TestDatabaseFiles::statementFailuresNameTheirDatabase_data()
{
    QTest::addColumn<bool>("onVega");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("ETA read") << false << u"SELECT * FROM YOKTABLO"_s
                              << u"ETA veritabanından (%1) okunamadı.\n"_s.arg(DemoPair::etaDatabase());
    QTest::newRow("master read") << false << u"SELECT * FROM ETA_MASTERV8.dbo.YOKTABLO"_s
                                 << u"ETA ana veritabanından (ETA_MASTERV8) okunamadı.\n"_s;
    QTest::newRow("VEGA write") << true << u"UPDATE YOKTABLO SET A=1"_s
                                << u"VEGA veritabanına (%1) yazılamadı.\n"_s.arg(DemoPair::vegaDatabase());
}

// The sentence first, then the driver's own text, which names what it did not find.
void TestDatabaseFiles::statementFailuresNameTheirDatabase()
{
    QFETCH(bool, onVega);
    QFETCH(QString, statement);
    QFETCH(QString, sentence);
    DemoPair pair;
    db::Connection& connection = onVega ? pair.vega() : pair.eta();
    const QString message = failureOf([&] {
        db::Query query(connection, statement);
        // Statements starting with SELECT are opened as queries, and the others are executed.
        if (statement.startsWith(u"SELECT"_s))
            query.open();
        else
            query.execute();
    });
    QVERIFY2(message.startsWith(sentence), qPrintable(message));
    // The driver's own text follows the sentence and must name the missing table, in any letter
    // case.
    QVERIFY2(message.contains(u"YOKTABLO"_s, Qt::CaseInsensitive), qPrintable(message));
}

// SQLite's page limit stands in for a disk that fills.
void TestDatabaseFiles::fullDiskIsSaid()
{
    DemoPair pair;
    DemoPair::exec(pair.eta(), u"CREATE TABLE DOLU (METIN VARCHAR(8000))"_s);
    // With one page allowed, one of the 8000-character inserts fails and the exception ends the
    // loop.
    DemoPair::exec(pair.eta(), u"PRAGMA max_page_count = 1"_s);
    const QString message = failureOf([&] {
        for (int i = 0; i < 100; ++i)
            DemoPair::exec(pair.eta(), u"INSERT INTO DOLU (METIN) VALUES (:t)"_s, {{u"t"_s, QString(8000, u'x')}});
    });
    QVERIFY2(message.startsWith(u"ETA veritabanına (%1) yazılamadı: disk dolu.\n"_s.arg(DemoPair::etaDatabase())),
             qPrintable(message));
}

void TestDatabaseFiles::lockHeldElsewhereIsWaitedForAndSaid_data()
{
    QTest::addColumn<int>("holdMilliseconds");
    QTest::addColumn<int>("limitSeconds");
    // Over ODBC the SQLite driver's tries take longer than the engine's own: the times leave room for both.
    QTest::newRow("let go within the limit") << 5000 << db::Connection::kStatementTimeoutSeconds;
    // The holder keeps its transaction for 30 seconds against a 5-second limit, so the wait must
    // end in failure.
    QTest::newRow("held past the limit") << 30000 << 5;
}

// Another program's write lock: the waiting side is told what it waits for between short tries,
// and a lock held past the limit ends in a Turkish message naming the database.
void TestDatabaseFiles::lockHeldElsewhereIsWaitedForAndSaid()
{
    QFETCH(int, holdMilliseconds);
    QFETCH(int, limitSeconds);
    DemoPair pair;
    std::atomic_bool held = false;
    std::atomic_bool done = false;
    QString holderError;
    // The holder opens its own ETA connection on another thread and keeps a transaction open,
    // checking every 10 ms whether to let go early.
    std::thread holder([&] {
        try {
            db::Connection other(u"holder"_s, db::Connection::Role::Eta);
            other.open(pair.etaSettings());
            db::Transaction transaction(other);
            held = true;
            for (int waited = 0; waited < holdMilliseconds && !done; waited += 10)
                QThread::msleep(10);
        } catch (const std::exception& e) {
            holderError = QString::fromUtf8(e.what());
            // Set on failure too, so the wait loop below does not spin forever when the holder
            // could not start.
            held = true;
        }
    });
    while (!held)
        QThread::msleep(10);
    // The limit is set only after the lock is held, and cleanup() restores it.
    db::LockWait::setLimitSeconds(limitSeconds);
    QStringList notices;
    QString message;
    {
        // Notices reach the list only while this object lives, which ends at the closing brace.
        const db::LockWait::Listening listening([&notices](const QString& text) { notices.append(text); });
        message = failureOf([&] { db::Transaction(pair.eta()).commit(); });
        // Ends the holder's wait early in the failing row, so the join does not take the full 30
        // seconds.
        done = true;
    }
    holder.join();
    QVERIFY2(holderError.isEmpty(), qPrintable(holderError));

    // At least one waiting notice and then a closing one are expected.
    QVERIFY2(notices.size() >= 2, qPrintable(notices.join(u'|') + u" / "_s + message));
    const QString notice = notices.first();
    QVERIFY2(notice.startsWith(
                 u"ETA veritabanı (%1) başka bir programın kilidinde; bekleniyor: "_s.arg(DemoPair::etaDatabase())) &&
                 notice.endsWith(u" sn (en çok %1 sn)"_s.arg(limitSeconds)),
             qPrintable(notice));
    // The last notice is empty, which clears the waiting text once the wait is over.
    QCOMPARE(notices.last(), QString());
    // Within the limit the commit succeeds. Past it, the message starts with the Turkish sentence
    // and then carries the driver's text, which contains "locked".
    if (limitSeconds == db::Connection::kStatementTimeoutSeconds) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
    } else {
        QVERIFY2(message.startsWith(u"ETA veritabanında (%1) işlem başlatılamadı: veritabanı başka bir programın "
                                    u"kilidinde.\n"_s.arg(DemoPair::etaDatabase())),
                 qPrintable(message));
        QVERIFY2(message.contains(u"locked"_s), qPrintable(message));
    }
}

QTEST_GUILESS_MAIN(TestDatabaseFiles)
#include "tst_databasefiles.moc"
