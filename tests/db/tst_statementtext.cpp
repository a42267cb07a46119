#include "testsupport/DemoPair.h"

#include "db/Query.h"
#include "mapping/MappingStatements.h"
#include "mapping/MasterTables.h"
#include "transfer/TransferStatements.h"

#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::DemoPair;

// Statements whose result SQL Server leaves open unless the text pins it down.
class TestStatementText : public QObject
{
    Q_OBJECT

private slots:
    void customerLookupsFindTheSameAccountEveryTime();
    void mappingTablesDropOnlyWhenThere();
};

void TestStatementText::customerLookupsFindTheSameAccountEveryTime()
{
    DemoPair pair;
    // Two accounts share a tax number and an identity number; the later code is added first.
    pair.addAccount(u"120.02"_s, u"İKİNCİ"_s, u"1111111111"_s, u"22222222222"_s);
    pair.addAccount(u"120.01"_s, u"BİRİNCİ"_s, u"1111111111"_s, u"22222222222"_s);
    const db::RowSet byTax =
        pair.rows(pair.eta(), transfer::sql::customerByTaxNumber(), {{u"pVDNO"_s, u"1111111111"_s}});
    QCOMPARE(byTax.rowCount(), 1);
    QCOMPARE(byTax.row(0).text(u"CARKOD"_s), u"120.01"_s);
    const db::RowSet byIdentity =
        pair.rows(pair.eta(), transfer::sql::customerByIdentityNumber(), {{u"pkmNO"_s, u"22222222222"_s}});
    QCOMPARE(byIdentity.rowCount(), 1);
    QCOMPARE(byIdentity.row(0).text(u"CARKOD"_s), u"120.01"_s);
}

void TestStatementText::mappingTablesDropOnlyWhenThere()
{
    DemoPair pair;
    for (const QString& drop : {mapping::sql::dropStockMapping(), mapping::sql::dropAccountingGroups()}) {
        pair.exec(drop);
        pair.exec(drop); // the table is gone now: no error
    }
    QVERIFY(!mapping::masterTableExists(pair.eta(), mapping::sql::MasterTable::StockMapping));
    QVERIFY(!mapping::masterTableExists(pair.eta(), mapping::sql::MasterTable::AccountingGroups));
}

QTEST_GUILESS_MAIN(TestStatementText)
#include "tst_statementtext.moc"
