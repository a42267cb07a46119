#include "browse/BarcodeRenumbering.h"
#include "db/SqlError.h"
#include "testsupport/DemoPair.h"

#include <QTest>

using testsupport::DemoPair;

using browse::BarcodeRenumbering;

class TestBarcodeRenumbering : public QObject
{
    Q_OBJECT

private slots:
    void codes_data();
    void codes();
    void everyRowGetsItsOwnCodeInBarcodeOrder();
    void aFailureChangesNothing();

private:
    // Card/item -> barcode, in card and item order.
    static QStringList barcodesByRow(DemoPair& db);
};

void TestBarcodeRenumbering::codes_data()
{
    QTest::addColumn<int>("running");
    QTest::addColumn<QString>("code");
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

QStringList TestBarcodeRenumbering::barcodesByRow(DemoPair& db)
{
    const db::RowSet rows = db.open(
        QStringLiteral("SELECT STKBARSTKKOD,STKBARITEMNO,STKBARKOD FROM STKBARKOD ORDER BY STKBARSTKKOD,STKBARITEMNO"));
    QStringList result;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        result.append(QStringLiteral("%1/%2=%3")
                          .arg(row.text(QStringLiteral("STKBARSTKKOD")))
                          .arg(row.integer(QStringLiteral("STKBARITEMNO")))
                          .arg(row.text(QStringLiteral("STKBARKOD"))));
    }
    return result;
}

void TestBarcodeRenumbering::everyRowGetsItsOwnCodeInBarcodeOrder()
{
    DemoPair db;
    // In barcode order the rows belong to X, Y and X; a card with an apostrophe in its code too.
    db.addStock(QStringLiteral("X"), QStringLiteral("X"), {}, {QStringLiteral("100"), QStringLiteral("300")});
    db.addStock(QStringLiteral("Y"), QStringLiteral("Y"), {}, {QStringLiteral("200")});
    db.addStock(QStringLiteral("O'Z"), QStringLiteral("Z"), {}, {QStringLiteral("400")});
    db.addStock(QStringLiteral("W"), QStringLiteral("W"), {}, {});

    QCOMPARE(BarcodeRenumbering(db.eta()).run(), 4);
    QCOMPARE(barcodesByRow(db), (QStringList{"O'Z/1=78000003", "X/1=78000000", "X/2=78000002", "Y/1=78000001"}));
    QCOMPARE(db.open(QStringLiteral("SELECT STKKOD FROM STKKART")).rowCount(), 4);
}

void TestBarcodeRenumbering::aFailureChangesNothing()
{
    DemoPair db;
    db.addStock(QStringLiteral("X"), QStringLiteral("X"), {}, {QStringLiteral("100"), QStringLiteral("300")});
    db.addStock(QStringLiteral("Y"), QStringLiteral("Y"), {}, {QStringLiteral("200")});
    const QStringList before = barcodesByRow(db);
    // The third update fails, after two rows have already changed.
    db.exec(QStringLiteral("CREATE TRIGGER FAIL_THIRD BEFORE UPDATE ON STKBARKOD WHEN NEW.STKBARKOD='78000002' "
                           "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    try {
        BarcodeRenumbering(db.eta()).run();
        QFAIL("the failing update must stop the renumbering");
    } catch (const db::SqlError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("disk dolu")), qPrintable(error.message()));
    }
    QCOMPARE(barcodesByRow(db), before);
}

QTEST_GUILESS_MAIN(TestBarcodeRenumbering)
#include "tst_barcoderenumbering.moc"
