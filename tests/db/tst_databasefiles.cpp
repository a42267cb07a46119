#include "db/Connection.h"
#include "db/SqlError.h"
#include "db/Transaction.h"
#include "testsupport/DemoPair.h"
#include "testsupport/TestEngine.h"

#include <QDir>
#include <QFile>
#include <QTest>

using testsupport::DemoPair;

using namespace Qt::StringLiterals;

// Database files that change under an open connection, or that are not what a connection may open.
class TestDatabaseFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void commitRefusedWhenAFileChanged_data();
    void commitRefusedWhenAFileChanged();
};

void TestDatabaseFiles::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    qInfo() << "engine:" << testsupport::engineName();
}

void TestDatabaseFiles::commitRefusedWhenAFileChanged_data()
{
    QTest::addColumn<bool>("onVega");
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("side");
    QTest::newRow("ETA file replaced") << false << DemoPair::etaDatabase() << false << u"ETA veritabanı"_s;
    QTest::newRow("ETA file deleted") << false << DemoPair::etaDatabase() << true << u"ETA veritabanı"_s;
    QTest::newRow("master file replaced") << false << u"ETA_MASTERV8"_s << false << u"ETA ana veritabanı"_s;
    QTest::newRow("VEGA file deleted") << true << DemoPair::vegaDatabase() << true << u"VEGA veritabanı"_s;
}

// A run that goes on writing into a file renamed away or deleted would report success for bookings
// nobody can read: the commit names the file and rolls back.
void TestDatabaseFiles::commitRefusedWhenAFileChanged()
{
    QFETCH(bool, onVega);
    QFETCH(QString, database);
    QFETCH(bool, deleted);
    QFETCH(QString, side);
    DemoPair pair;
    db::Connection& connection = onVega ? pair.vega() : pair.eta();
    const QString file = QDir(pair.folder()).filePath(database + u".sqlite"_s);
    const QString copy = file + u".kopya"_s;
    QVERIFY(QFile::copy(file, copy));

    db::Transaction transaction(connection);
    const QString write = onVega ? u"UPDATE %1 SET ENTEGRE=1"_s.arg(DemoPair::headerTable())
                                 : u"UPDATE HARREFNO SET HARREFDEGER=7 WHERE HARREFMODUL='1'"_s;
    DemoPair::exec(connection, write);
    if (deleted)
        QVERIFY(QFile::remove(file));
    else
        QVERIFY(QFile::rename(file, file + u".eski"_s) && QFile::rename(copy, file));
    try {
        transaction.commit();
        QFAIL("the commit went on into a file that is no longer there");
    } catch (const db::SqlError& error) {
        QVERIFY2(error.message().startsWith(u"%1 (%2)"_s.arg(side, database)), qPrintable(error.message()));
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(file)), qPrintable(error.message()));
    }
    QVERIFY(!connection.inTransaction());
    if (!deleted && !onVega) {
        // The file written to, put back in its place, holds nothing of the write.
        const QString written = QDir(pair.folder()).filePath(DemoPair::etaDatabase() + u".sqlite"_s);
        if (QFile::exists(written + u".eski"_s))
            QVERIFY(QFile::remove(written) && QFile::rename(written + u".eski"_s, written));
        pair.reopen();
        QCOMPARE(pair.count(u"HARREFNO"_s, u"HARREFDEGER=7"_s), 0);
    }
}

QTEST_GUILESS_MAIN(TestDatabaseFiles)
#include "tst_databasefiles.moc"
