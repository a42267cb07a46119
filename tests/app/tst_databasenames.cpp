/*
 * Checks how database and table names are built from the login fields. ETA names join the fields
 * as typed, keeping blanks and empty parts. VEGA tables are the firm prefix, then the period
 * prefix, then the base name. A prefix holding anything other than letters, digits and underscores
 * must make the builders throw rather than return text.
 */
#include "app/DatabaseNames.h"
#include "app/LoginSettings.h"
#include "db/Error.h"
#include "source/SourceStatements.h"

#include <QTest>

using app::DatabaseNames;

class TestDatabaseNames : public QObject
{
    Q_OBJECT

private slots:
    void namesAreFormedFromTheFieldsAsTyped();
    void vegaPrefixesCannotChangeTheStatement();
};

void TestDatabaseNames::namesAreFormedFromTheFieldsAsTyped()
{
    QCOMPARE(DatabaseNames::etaCompany(QStringLiteral("ABC"), QStringLiteral("2024")), QStringLiteral("ETA_ABC_2024"));
    // Empty firm and period still give both underscores, since the fields are neither trimmed nor
    // checked.
    QCOMPARE(DatabaseNames::etaCompany(QString(), QString()), QStringLiteral("ETA__"));
    QCOMPARE(DatabaseNames::etaCompany(QStringLiteral(" A"), QStringLiteral("1 ")), QStringLiteral("ETA_ A_1 "));
    QCOMPARE(source::sql::vegaFirmTable(QStringLiteral("F0101"), QStringLiteral("TBLCARI")),
             QStringLiteral("F0101TBLCARI"));
    QCOMPARE(source::sql::vegaPeriodTable(QStringLiteral("F0101"), QStringLiteral("D0009"),
                                          QStringLiteral("TBLSATFATBASLIK")),
             QStringLiteral("F0101D0009TBLSATFATBASLIK"));

    app::LoginSettings fields;
    fields.etaFirm = QStringLiteral("DEMO");
    fields.etaPeriod = QStringLiteral("2026");
    fields.vegaPeriodPrefix = QStringLiteral("D0009");
    // The firm prefix is never set here, yet F0101 appears, so the expected text relies on the
    // settings' starting firm prefix.
    QCOMPARE(DatabaseNames::openBooks(fields), QStringLiteral("ETA_DEMO_2026 · VEGADB F0101/D0009"));
}

void TestDatabaseNames::vegaPrefixesCannotChangeTheStatement()
{
    const QString base = QStringLiteral("TBLCARI");
    // Semicolons, brackets and spaces must throw instead of being spliced into the statement text.
    QVERIFY_THROWS_EXCEPTION(db::ValidationError,
                             source::sql::vegaFirmTable(QStringLiteral("F]; DROP TABLE X; --"), base));
    QVERIFY_THROWS_EXCEPTION(db::ValidationError,
                             source::sql::vegaPeriodTable(QStringLiteral("F0101"), QStringLiteral("D01 X"), base));
}

QTEST_GUILESS_MAIN(TestDatabaseNames)
#include "tst_databasenames.moc"
