#include "app/DatabaseNames.h"

#include <QTest>

using app::DatabaseNames;

class TestDatabaseNames : public QObject
{
    Q_OBJECT

private slots:
    void namesAreFormedFromTheFieldsAsTyped();
    void quotedNameStaysOneName_data();
    void quotedNameStaysOneName();
};

void TestDatabaseNames::namesAreFormedFromTheFieldsAsTyped()
{
    QCOMPARE(DatabaseNames::etaCompany(QStringLiteral("ABC"), QStringLiteral("2024")), QStringLiteral("ETA_ABC_2024"));
    QCOMPARE(DatabaseNames::etaCompany(QString(), QString()), QStringLiteral("ETA__"));
    QCOMPARE(DatabaseNames::etaCompany(QStringLiteral(" A"), QStringLiteral("1 ")), QStringLiteral("ETA_ A_1 "));
    QCOMPARE(DatabaseNames::vegaFirmTable(QStringLiteral("F0101"), QStringLiteral("TBLCARI")),
             QStringLiteral("F0101TBLCARI"));
    QCOMPARE(DatabaseNames::vegaPeriodTable(QStringLiteral("F0101"), QStringLiteral("D0009"),
                                            QStringLiteral("TBLSATFATBASLIK")),
             QStringLiteral("F0101D0009TBLSATFATBASLIK"));
}

void TestDatabaseNames::quotedNameStaysOneName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << QStringLiteral("F0101TBLCARI") << QStringLiteral("[F0101TBLCARI]");
    QTest::newRow("closing bracket") << QStringLiteral("F]; DROP TABLE X; --")
                                     << QStringLiteral("[F]]; DROP TABLE X; --]");
    QTest::newRow("empty") << QString() << QStringLiteral("[]");
}

void TestDatabaseNames::quotedNameStaysOneName()
{
    QFETCH(QString, name);
    QFETCH(QString, quoted);
    QCOMPARE(DatabaseNames::quoted(name), quoted);
}

QTEST_GUILESS_MAIN(TestDatabaseNames)
#include "tst_databasenames.moc"
