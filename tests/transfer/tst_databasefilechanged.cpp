#include "testsupport/DemoPair.h"

#include "testsupport/TestEngine.h"

#include <QDir>
#include <QFile>
#include <QTest>

using testsupport::DemoPair;

using namespace Qt::StringLiterals;

namespace {

// Once the first invoice is booked, before the next batch, the ETA company file is deleted, or replaced
// by a copy of itself as it was then, as an operator restoring a backup under a running transfer would.
class FileChanger : public transfer::TransferObserver
{
public:
    FileChanger(QString file, bool deleted) : m_file(std::move(file)), m_deleted(deleted) {}

    void log(const QString&) override {}
    void invoiceDone(const transfer::InvoiceOutcome&) override
    {
        if (++m_done != 1)
            return;
        const QString copy = m_file + u".kopya"_s;
        QFile::copy(m_file, copy);
        QFile::rename(m_file, m_file + u".eski"_s);
        if (m_deleted)
            QFile::remove(copy);
        else
            QFile::rename(copy, m_file);
    }

private:
    QString m_file;
    bool m_deleted;
    int m_done = 0;
};

} // namespace

class TestDatabaseFileChanged : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runStopsWhenEtaFileChanges_data();
    void runStopsWhenEtaFileChanges();
};

void TestDatabaseFileChanged::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
}

void TestDatabaseFileChanged::runStopsWhenEtaFileChanges_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("replaced") << false;
    QTest::newRow("deleted") << true;
}

// The run stops at the next commit, naming the file; VEGA flags nothing booked after the change.
void TestDatabaseFileChanged::runStopsWhenEtaFileChanges()
{
    QFETCH(bool, deleted);
    DemoPair f;
    const DemoPair::Customers customers = f.addKnownAndUnknownCustomer();
    QList<int> invoices;
    for (const QString& number : {u"R-1"_s, u"R-2"_s, u"R-3"_s}) {
        invoices << f.addInvoice(number, QDateTime(QDate(2026, 3, 9), QTime(11, 0)), customers.known, 59, 50, 59);
        f.addLine(invoices.last(), u"V-CAY"_s, 5, 10, 18);
    }
    const QString etaFile = QDir(f.folder()).filePath(DemoPair::etaDatabase() + u".sqlite"_s);
    FileChanger changer(etaFile, deleted);
    transfer::TransferEngine engine(f.eta(), f.vega());
    QString error;
    try {
        // Batches of one invoice: the change comes between two of them.
        transfer::TransferSettings settings = f.transferSettings();
        settings.batchSize = 1;
        engine.run(f.listing(), 0, settings, changer);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    QCOMPARE(f.sendCount(invoices.at(1)), 0);
    QCOMPARE(f.sendCount(invoices.at(2)), 0);
    QVERIFY2(error.contains(QDir::toNativeSeparators(etaFile)), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestDatabaseFileChanged)
#include "tst_databasefilechanged.moc"
