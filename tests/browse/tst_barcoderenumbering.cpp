/*
 * Exercises BarcodeRenumbering against a fresh DemoPair database in each test. It covers the code
 * made from a running number, the renumbering of every barcode row in barcode order with ties
 * broken by card and item, the confirmation callback, and the CSV backup of old and new codes.
 * renumber wraps a single run: it records in m_asked the count the callback is asked with and
 * answers with a fixed choice, so tests can check both whether the question came and with what
 * number. The failure tests show that a refused update or an unusable backup folder leaves the
 * stored barcodes as they were. init removes backup files that earlier tests left in the shared
 * folder.
 */
#include "browse/BarcodeRenumbering.h"
#include "db/Error.h"
#include "db/SqlError.h"
#include "testsupport/DemoPair.h"
#include "testsupport/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using testsupport::DemoPair;

using browse::BarcodeRenumbering;

class TestBarcodeRenumbering : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void codes_data();
    void codes();
    void everyRowGetsItsOwnCodeInBarcodeOrder();
    void tiesAlwaysGetTheSameNumbers();
    void declinedOrEmptyChangesNothing();
    void aFailingUpdateChangesNothing();
    void anUnwritableBackupChangesNothing();

private:
    // Card/item -> barcode, in card and item order.
    QStringList barcodesByRow();
    // Empty when the callback declines; a table without barcodes still gives an outcome, with
    // nothing renumbered.
    std::optional<BarcodeRenumbering::Outcome> renumber(const QString& folder, bool answer = true);
    QStringList backupFiles() const { return QDir(m_folder.path()).entryList(QDir::Files); }

    // Rebuilt by init, so every test starts from an empty database, while m_folder is shared by
    // all tests.
    std::unique_ptr<DemoPair> m_db;
    QTemporaryDir m_folder;
    // One entry per call of the confirmation callback, holding the barcode count it was asked
    // with.
    QList<int> m_asked;
};

void TestBarcodeRenumbering::init()
{
    m_db = std::make_unique<DemoPair>();
    m_asked.clear();
    // Clears earlier tests' backups, so counts such as backupFiles().size() == 2 see only this
    // test's files.
    for (const QString& file : backupFiles())
        QFile::remove(QDir(m_folder.path()).filePath(file));
}

void TestBarcodeRenumbering::cleanup()
{
    m_db.reset();
}

void TestBarcodeRenumbering::codes_data()
{
    QTest::addColumn<int>("running");
    QTest::addColumn<QString>("code");
    // A code is "78" followed by the running number padded to six digits, e.g. 999999 gives
    // "78999999"; from 1000000 on, the number has seven digits and the code grows to nine
    // characters.
    QTest::newRow("first") << 0 << "78000000";
    QTest::newRow("second") << 1 << "78000001";
    QTest::newRow("last of six digits") << 999999 << "78999999";
    QTest::newRow("seven digits grow the code") << 1000000 << "781000000";
}

void TestBarcodeRenumbering::codes()
{
    QFETCH(int, running);
    QFETCH(QString, code);
    QCOMPARE(BarcodeRenumbering::code(running), code);
}

QStringList TestBarcodeRenumbering::barcodesByRow()
{
    // Ordered by card, then item, so the list does not depend on the order in which rows were
    // renumbered.
    const db::RowSet rows = m_db->open(
        QStringLiteral("SELECT STKBARSTKKOD,STKBARITEMNO,STKBARKOD FROM STKBARKOD ORDER BY STKBARSTKKOD,STKBARITEMNO"));
    QStringList result;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        // Each entry reads like "X/1=100".
        result.append(QStringLiteral("%1/%2=%3")
                          .arg(row.text(QStringLiteral("STKBARSTKKOD")))
                          .arg(row.integer(QStringLiteral("STKBARITEMNO")))
                          .arg(row.text(QStringLiteral("STKBARKOD"))));
    }
    return result;
}

std::optional<BarcodeRenumbering::Outcome> TestBarcodeRenumbering::renumber(const QString& folder, bool answer)
{
    // The callback receives the number of barcodes about to be renumbered and answers with answer,
    // captured by reference.
    return BarcodeRenumbering(m_db->eta(), folder).run([&](int barcodes) {
        m_asked.append(barcodes);
        return answer;
    });
}

void TestBarcodeRenumbering::everyRowGetsItsOwnCodeInBarcodeOrder()
{
    // In barcode order the rows belong to X, Y and X; a card with an apostrophe and a ";" in its code too.
    m_db->addStock(QStringLiteral("X"), QStringLiteral("X"), {}, {QStringLiteral("100"), QStringLiteral("300")});
    m_db->addStock(QStringLiteral("Y"), QStringLiteral("Y"), {}, {QStringLiteral("200")});
    // A card code with an apostrophe and a semicolon exercises both the SQL and the CSV quoting.
    m_db->addStock(QStringLiteral("O'Z;1"), QStringLiteral("Z"), {}, {QStringLiteral("400")});
    // W has no barcodes, so four rows on three cards are renumbered, and the card count stays 4.
    m_db->addStock(QStringLiteral("W"), QStringLiteral("W"), {}, {});

    const std::optional<BarcodeRenumbering::Outcome> outcome = renumber(m_folder.path());
    QVERIFY(outcome);
    QCOMPARE(m_asked, QList<int>{4});
    QCOMPARE(outcome->renumbered, 4);
    // Barcode order 100, 200, 300, 400 gives X/1 78000000, Y/1 78000001, X/2 78000002 and O'Z;1/1
    // 78000003; the list is sorted by card code, where "O'Z;1" comes before "X".
    QCOMPARE(barcodesByRow(), (QStringList{"O'Z;1/1=78000003", "X/1=78000000", "X/2=78000002", "Y/1=78000001"}));
    QCOMPARE(m_db->count(QStringLiteral("STKKART")), 4);

    // The backup holds every row's old and new barcode, in the order they were numbered.
    QCOMPARE(QFileInfo(outcome->backupFile).absolutePath(), QFileInfo(m_folder.path()).absoluteFilePath());
    // Fields are separated by ";", so the card code that contains one is quoted; a header line
    // comes first, then one line per barcode in numbering order.
    QCOMPARE(testsupport::csvLines(outcome->backupFile),
             (QStringList{"Stok Kodu;Sıra;Eski Barkod;Yeni Barkod", "X;1;100;78000000", "Y;1;200;78000001",
                          "X;2;300;78000002", "\"O'Z;1\";1;400;78000003"}));

    // A second run the same second writes a file of its own.
    const std::optional<BarcodeRenumbering::Outcome> again = renumber(m_folder.path());
    QVERIFY(again);
    QVERIFY(again->backupFile != outcome->backupFile);
    QCOMPARE(backupFiles().size(), 2);
}

// Rows with the same barcode are numbered by card, then item number, whatever order they were stored in.
void TestBarcodeRenumbering::tiesAlwaysGetTheSameNumbers()
{
    // All three barcodes are "500", so the order comes from card, then item: A/1, B/1, B/2.
    m_db->addStock(QStringLiteral("B"), QStringLiteral("B"), {}, {QStringLiteral("500"), QStringLiteral("500")});
    m_db->addStock(QStringLiteral("A"), QStringLiteral("A"), {}, {QStringLiteral("500")});
    QVERIFY(renumber(m_folder.path()));
    QCOMPARE(barcodesByRow(), (QStringList{"A/1=78000000", "B/1=78000001", "B/2=78000002"}));
}

void TestBarcodeRenumbering::declinedOrEmptyChangesNothing()
{
    // With no barcode rows, run returns an outcome of 0 without asking and without writing a
    // backup.
    QCOMPARE(renumber(m_folder.path())->renumbered, 0);
    QVERIFY(m_asked.isEmpty());
    QVERIFY(backupFiles().isEmpty());

    m_db->addStock(QStringLiteral("X"), QStringLiteral("X"), {}, {QStringLiteral("100")});
    // Declining gives an empty optional after one question with the count 1, and nothing is
    // changed or backed up.
    QVERIFY(!renumber(m_folder.path(), false));
    QCOMPARE(m_asked, QList<int>{1});
    QCOMPARE(barcodesByRow(), QStringList{"X/1=100"});
    QVERIFY(backupFiles().isEmpty());
}

void TestBarcodeRenumbering::aFailingUpdateChangesNothing()
{
    m_db->addStock(QStringLiteral("X"), QStringLiteral("X"), {}, {QStringLiteral("100"), QStringLiteral("300")});
    m_db->addStock(QStringLiteral("Y"), QStringLiteral("Y"), {}, {QStringLiteral("200")});
    const QStringList before = barcodesByRow();
    // The third update fails, after two rows have already changed.
    m_db->exec(QStringLiteral("CREATE TRIGGER FAIL_THIRD BEFORE UPDATE ON STKBARKOD WHEN NEW.STKBARKOD='78000002' "
                              "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    try {
        // The run must throw SqlError carrying the trigger's message rather than return.
        renumber(m_folder.path());
        QFAIL("the failing update must stop the renumbering");
    } catch (const db::SqlError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("disk dolu")), qPrintable(error.message()));
    }
    // Every row holds its old code again, so the updates were undone together.
    QCOMPARE(barcodesByRow(), before);
    // No backup of a renumbering that did not happen.
    QVERIFY(backupFiles().isEmpty());
}

void TestBarcodeRenumbering::anUnwritableBackupChangesNothing()
{
    m_db->addStock(QStringLiteral("X"), QStringLiteral("X"), {}, {QStringLiteral("100")});
    // The backup folder would have to be made inside a file.
    const QString file = QDir(m_folder.path()).filePath(QStringLiteral("dosya"));
    QFile made(file);
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.close();
    // The run throws FileError and leaves the barcodes untouched.
    QVERIFY_THROWS_EXCEPTION(db::FileError, renumber(QDir(file).filePath(QStringLiteral("yedek"))));
    QCOMPARE(barcodesByRow(), QStringList{"X/1=100"});
}

QTEST_GUILESS_MAIN(TestBarcodeRenumbering)
#include "tst_barcoderenumbering.moc"
