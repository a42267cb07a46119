/*
 * Checks SchemaScript: splitting a script into statements, that its SQLite and T-SQL forms of each
 * script hold as many statements and declare the same tables and columns, and that applying the
 * scripts creates the tables the program reads. A small parser, scriptTables with topLevelParts
 * and comparableType, reads each CREATE TABLE back into columns, folding the type differences the
 * dialects are allowed, so the two forms can be compared column by column.
 */
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SchemaScript.h"
#include "db/SqlError.h"
#include "testsupport/SqliteFolder.h"
#include "testsupport/TestEngine.h"

#include <QRegularExpression>
#include <QTest>

using namespace db;

namespace {

// One column as read from a script; the defaulted == compares name, folded type and nullability
// together.
struct ScriptColumn
{
    QString name;
    QString type;
    bool nullable = true;
    bool operator==(const ScriptColumn&) const = default;
};

// Splits "a, b(1,2), c" at the commas outside parentheses.
QStringList topLevelParts(const QString& text)
{
    QStringList parts;
    QString current;
    // Commas inside parentheses, such as in DECIMAL(18,2), do not split.
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            parts.append(current.trimmed());
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part has no comma after it; empty text gives an empty list.
    if (!current.trimmed().isEmpty())
        parts.append(current.trimmed());
    return parts;
}

// The differences the two dialects are allowed: the row key's form, exact decimals kept as
// doubles, and long texts.
QString comparableType(const QString& definition)
{
    // simplified() collapses spaces, so section 1 is the second word: "TUTAR  decimal(18, 2) NOT
    // NULL" gives "DECIMAL(18," which folds to FLOAT.
    const QString upper = definition.simplified().toUpper();
    // An auto-numbered primary key folds to ROW KEY whatever its type is written as.
    if (upper.contains(QLatin1String("PRIMARY KEY")) &&
        (upper.contains(QLatin1String("IDENTITY")) || upper.contains(QLatin1String("AUTOINCREMENT"))))
        return QStringLiteral("ROW KEY");
    QString type = upper.section(QLatin1Char(' '), 1, 1);
    if (type.startsWith(QLatin1String("DECIMAL")))
        return QStringLiteral("FLOAT");
    if (type == QLatin1String("NVARCHAR(MAX)"))
        return QStringLiteral("NTEXT");
    return type;
}

QMap<QString, QList<ScriptColumn>> scriptTables(SchemaScript::Database database, bool sqlite)
{
    QMap<QString, QList<ScriptColumn>> tables;
    // Only a statement that is a whole CREATE TABLE ending in ");" matches; group 1 is the table
    // name, group 2 the column list, which may span lines.
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\);$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    for (const QString& statement :
         SchemaScript::statements(database, sqlite, QStringLiteral("F"), QStringLiteral("D"))) {
        const QRegularExpressionMatch match = create.match(statement);
        if (!match.hasMatch())
            continue;
        QList<ScriptColumn> columns;
        for (const QString& part : topLevelParts(match.captured(2))) {
            const QString upper = part.toUpper();
            // Table-level constraints are skipped; only column definitions are counted.
            if (upper.startsWith(QLatin1String("PRIMARY KEY")) || upper.startsWith(QLatin1String("UNIQUE")) ||
                upper.startsWith(QLatin1String("CONSTRAINT")))
                continue;
            columns.append(
                {part.section(QLatin1Char(' '), 0, 0), comparableType(part),
                 !upper.contains(QLatin1String("NOT NULL")) && !upper.contains(QLatin1String("PRIMARY KEY"))});
        }
        tables.insert(match.captured(1), columns);
    }
    return tables;
}

} // namespace

class TestSchemaScript : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::selectEngineFromEnvironment(); }
    void splitsOnClosingSemicolons();
    void bothDialectsHoldTheSameStatements();
    void bothDialectsDeclareTheSameColumns();
    void createsEveryTable();
};

void TestSchemaScript::splitsOnClosingSemicolons()
{
    // The semicolon in the comment line ends nothing; comment and blank lines do not appear in the
    // result.
    const QString script = QStringLiteral("-- comment;\nCREATE TABLE A (\n  X INT\n);\n\nCREATE INDEX I ON A (X);\n");
    QCOMPARE(SchemaScript::split(script), (QStringList{QStringLiteral("CREATE TABLE A (\n  X INT\n);"),
                                                       QStringLiteral("CREATE INDEX I ON A (X);")}));
}

void TestSchemaScript::bothDialectsHoldTheSameStatements()
{
    for (auto database :
         {SchemaScript::Database::EtaCompany, SchemaScript::Database::EtaMaster, SchemaScript::Database::Vega}) {
        const QStringList sqlite =
            SchemaScript::statements(database, true, QStringLiteral("F0101"), QStringLiteral("D01"));
        const QStringList tsql =
            SchemaScript::statements(database, false, QStringLiteral("F0101"), QStringLiteral("D01"));
        QVERIFY(!sqlite.isEmpty());
        QCOMPARE(sqlite.size(), tsql.size());
        // No "$(" left means every script variable was filled in.
        QVERIFY(!sqlite.join(QString()).contains(QLatin1String("$(")));
    }
}

void TestSchemaScript::bothDialectsDeclareTheSameColumns()
{
    for (auto database :
         {SchemaScript::Database::EtaCompany, SchemaScript::Database::EtaMaster, SchemaScript::Database::Vega}) {
        const QMap<QString, QList<ScriptColumn>> sqlite = scriptTables(database, true);
        const QMap<QString, QList<ScriptColumn>> tsql = scriptTables(database, false);
        QVERIFY(!tsql.isEmpty());
        // The map's keys are sorted, so the same names in any order in the scripts compare equal.
        QCOMPARE(sqlite.keys(), tsql.keys());
        for (auto table = tsql.cbegin(); table != tsql.cend(); ++table) {
            const QList<ScriptColumn>& lite = sqlite.value(table.key());
            QVERIFY2(lite.size() == table->size(), qPrintable(table.key()));
            // Columns are compared by position, so their order must match too.
            for (int i = 0; i < lite.size(); ++i) {
                const ScriptColumn& a = table->at(i);
                const ScriptColumn& b = lite.at(i);
                QVERIFY2(a == b, qPrintable(QStringLiteral("%1: %2 %3 %4 / %5 %6 %7")
                                                .arg(table.key(), a.name, a.type, a.nullable ? "NULL" : "NOT NULL",
                                                     b.name, b.type, b.nullable ? "NULL" : "NOT NULL")));
            }
        }
    }
}

void TestSchemaScript::createsEveryTable()
{
    testsupport::SqliteFolder folder({QStringLiteral("ETA_A_1"), QStringLiteral("VEGADB")});
    Connection eta(QStringLiteral("eta"), Connection::Role::Eta);
    eta.open(folder.settings(QStringLiteral("ETA_A_1")));
    SchemaScript::apply(eta, SchemaScript::Database::EtaCompany);
    {
        // The master script runs inside ETA's master database itself, as sqlcmd would run it there.
        Connection master(QStringLiteral("master"), Connection::Role::Eta);
        // The company script ran first, so this connection is opened only after the company
        // database exists.
        master.open(folder.settings(QLatin1String(kMasterDatabase)));
        SchemaScript::apply(master, SchemaScript::Database::EtaMaster);
    }
    Connection vega(QStringLiteral("vega"), Connection::Role::Vega);
    vega.open(folder.settings(QStringLiteral("VEGADB")));
    // The two values given here become the prefixes F0101 and D0009 seen in the table names below.
    SchemaScript::apply(vega, SchemaScript::Database::Vega, QStringLiteral("F0101"), QStringLiteral("D0009"));

    // The last name reaches a master-database table through the company connection, showing the
    // master script ran in that database.
    const QStringList etaTables{"FATFIS",    "FATHAR",    "STKFIS",    "STKHAR",
                                "CARFIS",    "CARHAR",    "CARKART",   "ADRESLER",
                                "KIMLIKLER", "HARREFNO",  "STKKART",   "HIZMET",
                                "STKFIYAT",  "STKFIYTIP", "STKBARKOD", "ETA_MASTERV8.dbo.VERGITAN"};
    // Every table starts empty; a missing table would make open() throw.
    for (const QString& table : etaTables)
        QVERIFY2(Query(eta, QStringLiteral("SELECT * FROM ") + table).open().isEmpty(), qPrintable(table));
    const QStringList vegaTables{"F0101TBLCARI",    "F0101TBLKREMUSCUZDAN",      "F0101TBLBIRIMLEREX",
                                 "F0101TBLSTOKLAR", "F0101D0009TBLSATFATBASLIK", "F0101D0009TBLSATFATHAREKET"};
    for (const QString& table : vegaTables)
        QVERIFY2(Query(vega, QStringLiteral("SELECT * FROM ") + table).open().isEmpty(), qPrintable(table));
    // A second run fails on the existing tables with the server's own words.
    QVERIFY_THROWS_EXCEPTION(SqlError, SchemaScript::apply(eta, SchemaScript::Database::EtaCompany));
}

QTEST_GUILESS_MAIN(TestSchemaScript)
#include "tst_schemascript.moc"
