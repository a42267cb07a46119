/*
 * Checks db::StatementTrace, which, while an object of it lives, writes each statement run on a
 * connection as one JSON object per line of a file. everyStatementIsOneJsonLine runs a transaction
 * with an insert, then a select and a failing select, all inside the trace's scope. It then reads
 * the file back through lines() and checks the order, the text as written, the connection, row
 * counts, timing, parameters and errors. unopenableFileLeavesNoTrace checks that fromEnvironment
 * yields nothing, and registers no observer, when the path cannot be opened or the variable is
 * unset.
 */
#include "db/Error.h"
#include "db/Query.h"
#include "db/StatementTrace.h"
#include "db/Transaction.h"
#include "testsupport/DemoPair.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestStatementTrace : public QObject
{
    Q_OBJECT

private slots:
    void everyStatementIsOneJsonLine();
    void unopenableFileLeavesNoTrace();
};

namespace {

// Parses the trace file into one object per nonempty line. A missing file gives an empty list, so
// a size check fails cleanly, and a line that is not JSON gives an empty object.
QList<QJsonObject> lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QJsonObject> objects;
    // Splitting on newlines leaves an empty piece after the final one; skipping empty pieces keeps
    // it from counting as a statement.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            objects.append(QJsonDocument::fromJson(line).object());
    }
    return objects;
}

} // namespace

void TestStatementTrace::everyStatementIsOneJsonLine()
{
    testsupport::DemoPair pair;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"trace.jsonl"_s);
    {
        // The inner block bounds the trace's lifetime, so the query run after the block must not
        // appear in the file.
        db::StatementTrace trace(path);
        // The transaction's BEGIN and COMMIT are traced as statements of their own, entries 0 and
        // 2.
        db::Transaction transaction(pair.eta());
        db::Query insert(pair.eta(), u"INSERT INTO CARKART (CARKOD,CARUNVAN,CARBAKIYE,CARVERHESNO) "
                                     u"VALUES (:pKod,:pUnvan,:pBakiye,:pVn)"_s);
        insert.bindText(u"pKod"_s, u"120.01"_s)
            .bindText(u"pUnvan"_s, u"ÇAĞ TİCARET"_s)
            .bindDouble(u"pBakiye"_s, 12.5)
            .bindNull(u"pVn"_s, db::ColumnKind::Text)
            .execute();
        transaction.commit();
        db::Query(pair.eta(), u"SELECT TOP 1 CARKOD FROM CARKART WITH (NOLOCK)"_s).open();
        // The failing open on the VEGA connection is still written, as the last entry with an
        // error field.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Query(pair.vega(), u"SELECT * FROM YOKTABLO"_s).open());
    }
    db::Query(pair.eta(), u"SELECT 1 AS X"_s).open(); // after the trace: not written
    // It holds invoice and customer data: its owner's alone.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    const QList<QJsonObject> trace = lines(path);
    // Five entries are expected: BEGIN, INSERT, COMMIT, the SELECT and the failed SELECT. A sixth
    // would mean the trace outlived its scope.
    QCOMPARE(trace.size(), 5);
    QStringList statements;
    for (const QJsonObject& line : trace)
        statements.append(line.value(u"statement"_s).toString());
    QCOMPARE(statements.at(0), u"BEGIN TRANSACTION"_s);
    QVERIFY(statements.at(1).startsWith(u"INSERT INTO CARKART"_s));
    QCOMPARE(statements.at(2), u"COMMIT TRANSACTION"_s);
    // As written in T-SQL, not as rewritten for SQLite.
    QCOMPARE(statements.at(3), u"SELECT TOP 1 CARKOD FROM CARKART WITH (NOLOCK)"_s);

    const QJsonObject insert = trace.at(1);
    QCOMPARE(insert.value(u"connection"_s).toString(), u"ETA"_s);
    QCOMPARE(insert.value(u"rows"_s).toInteger(), 1);
    QVERIFY(insert.value(u"milliseconds"_s).toDouble() >= 0);
    QVERIFY(!insert.contains(u"error"_s));
    const QJsonArray parameters = insert.value(u"parameters"_s).toArray();
    // All four bindings appear, the null one included, each with a name, value and type.
    QCOMPARE(parameters.size(), 4);
    // Finds a parameter by name because the order of the array is not checked; an unknown name
    // gives an empty object.
    const auto parameter = [&](const QString& name) {
        for (const QJsonValue& value : parameters) {
            if (value.toObject().value(u"name"_s).toString() == name)
                return value.toObject();
        }
        return QJsonObject();
    };
    QCOMPARE(parameter(u"pUnvan"_s).value(u"value"_s).toString(), u"ÇAĞ TİCARET"_s);
    QCOMPARE(parameter(u"pUnvan"_s).value(u"type"_s).toString(), u"text"_s);
    QCOMPARE(parameter(u"pBakiye"_s).value(u"value"_s).toDouble(), 12.5);
    QCOMPARE(parameter(u"pBakiye"_s).value(u"type"_s).toString(), u"float"_s);
    // A null binding keeps its declared kind, text, while its value is JSON null.
    QVERIFY(parameter(u"pVn"_s).value(u"value"_s).isNull());
    QCOMPARE(parameter(u"pVn"_s).value(u"type"_s).toString(), u"text"_s);

    // The traced SELECT reports the one row it returned under the same rows key the insert uses
    // for its affected count.
    QCOMPARE(trace.at(3).value(u"rows"_s).toInteger(), 1);
    const QJsonObject failed = trace.at(4);
    QCOMPARE(failed.value(u"connection"_s).toString(), u"VEGA"_s);
    QVERIFY2(failed.value(u"error"_s).toString().contains(u"YOKTABLO"_s),
             qPrintable(failed.value(u"error"_s).toString()));
}

void TestStatementTrace::unopenableFileLeavesNoTrace()
{
    QTemporaryDir dir;
    // The folder yok is never created, so the file under it cannot be opened.
    qputenv(db::StatementTrace::kEnvironmentVariable, dir.filePath(u"yok/trace.jsonl"_s).toUtf8());
    QVERIFY(!db::StatementTrace::fromEnvironment());
    // A failed open must also leave no observer registered, so later statements are traced
    // nowhere.
    QVERIFY(!db::StatementObservers::any());
    qunsetenv(db::StatementTrace::kEnvironmentVariable);
    QVERIFY(!db::StatementTrace::fromEnvironment());
}

QTEST_GUILESS_MAIN(TestStatementTrace)
#include "tst_statementtrace.moc"
