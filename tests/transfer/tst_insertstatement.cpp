#include "db/Query.h"
#include "transfer/InsertStatement.h"
#include "transfer/TransferStatements.h"

#include <QSet>
#include <QTest>

using transfer::InsertStatement;
namespace tsql = transfer::sql;

namespace {

QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

const InsertStatement& booking(const QString& table)
{
    static const QMap<QString, const InsertStatement*> byTable{
        {QStringLiteral("FATFIS"), &tsql::fatFisInsert()}, {QStringLiteral("STKFIS"), &tsql::stkFisInsert()},
        {QStringLiteral("CARFIS"), &tsql::carFisInsert()}, {QStringLiteral("CARHAR"), &tsql::carHarInsert()},
        {QStringLiteral("FATHAR"), &tsql::fatHarInsert()}, {QStringLiteral("STKHAR"), &tsql::stkHarInsert()},
    };
    return *byTable.value(table);
}

} // namespace

class TestInsertStatement : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
    void bookingInserts_data();
    void bookingInserts();
    void literals_data();
    void literals();
};

void TestInsertStatement::shapes_data()
{
    QTest::addColumn<bool>("bracketed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << false
                           << QStringLiteral("INSERT INTO T (A,B,C,D,E) VALUES (:pTar,-3,'O''Brien Şişli','',"
                                             "'1900-01-01')");
    QTest::newRow("bracketed") << true
                               << QStringLiteral("INSERT INTO T ([A],[B],[C],[D],[E]) VALUES (:pTar,-3,"
                                                 "'O''Brien Şişli','','1900-01-01');");
}

void TestInsertStatement::shapes()
{
    QFETCH(bool, bracketed);
    QFETCH(QString, expected);
    InsertStatement insert(QStringLiteral("T"),
                           bracketed ? InsertStatement::Style::Bracketed : InsertStatement::Style::Plain);
    insert.param(QStringLiteral("A"), QStringLiteral("pTar"))
        .integer(QStringLiteral("B"), -3)
        .text(QStringLiteral("C"), QStringLiteral("O'Brien Şişli"))
        .text(QStringLiteral("D"))
        .date(QStringLiteral("E"), QStringLiteral("1900-01-01"));
    QCOMPARE(insert.sql(), expected);
    QCOMPARE(insert.columns(), words("A B C D E"));
    QCOMPARE(insert.parameterNames(), QStringList{QStringLiteral("pTar")});
    QCOMPARE(db::Query::placeholders(insert.sql()), insert.parameterNames());
}

// Parameter names in the order the booking tables give them.
void TestInsertStatement::bookingInserts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("columnCount");
    QTest::addColumn<bool>("bracketed");
    QTest::addColumn<QStringList>("parameters");

    QTest::newRow("FATFIS") << "FATFIS" << 86 << false
                            << words("pTar pRefNo pStkRefNo pCarRefNo pFATevFLAG pCarKod pCarUnv pAdr1 pAdr2 pAdr3 "
                                     "pPostaKod pUlke pSehir pIlce pVD pVN pSaat pEvrakNo1 pEvrakNo2 pEvrakNo3 "
                                     "pHazKod pHazTar pHazNot pKontKod pKontTar pKontNot pOnayKod pOnayTar pOnayNot "
                                     "pMalTop pBrutTop pKdvMat pKdvTop pAraTop pFatTut pDovTar pFatOTut pKimNo "
                                     "pEFATFLAG");
    QTest::newRow("STKFIS") << "STKFIS" << 45 << false
                            << words("pTar pRefNo pCarKod pDepo pEvrakNo1 pEvrakNo2 pEvrakNo3 pDovTar pBrutTop "
                                     "pIndTop pKdvMat pKdvTop pGenTop pOTop");
    QTest::newRow("CARFIS") << "CARFIS" << 39 << false
                            << words("pTar pRefNo pCarKod pCarUnv pEvrakNo1 pEvrakNo2 pEvrakNo3 pDovTar pBorc "
                                     "pAlacak pIsyeri");
    QTest::newRow("CARHAR") << "CARHAR" << 61 << false
                            << words("pTar pRefNo pCarKod pCarUnv pEvrakNo1 pAcik pTutar pKdvTut pKalan");
    QTest::newRow("FATHAR") << "FATHAR" << 103 << true
                            << words("pTar pRefNo pCarKod pHarSira pKodTipi pStkKod pStkCins pStkBirim pDepo "
                                     "pBarkod pMiktar pFiyat pTutar pKdv pInd1 pInd2 pInd3 pInd4 pInd5 pIndTut1 "
                                     "pIndTut2 pIndTut3 pIndTut4 pIndTut5 pTopInd pKdvMatrah pKdvTut pTopTutar "
                                     "pNetTutar pNetFiyat pMaliyet pOtvMatrah pOtvOran pOtvTut pMUHKOD pTEVKOD "
                                     "pTEVORAN pEKVERGI");
    QTest::newRow("STKHAR") << "STKHAR" << 76 << true
                            << words("pTar pRefNo pCarKod pDepo pStkKod pStkCins pStkBirim pBarkod pMiktar pFiyat "
                                     "pTutar pKdv pInd1 pInd2 pInd3 pInd4 pInd5 pIndTut1 pIndTut2 pIndTut3 "
                                     "pIndTut4 pIndTut5 pTopInd pKdvMatrah pKdvTut pTopTutar pHarSira pNetTutar "
                                     "pNetFiyat pMaliyet pOtvMatrah pOtvOran pOtvTut");
}

void TestInsertStatement::bookingInserts()
{
    QFETCH(QString, table);
    QFETCH(int, columnCount);
    QFETCH(bool, bracketed);
    QFETCH(QStringList, parameters);
    const InsertStatement& insert = booking(table);

    const QStringList columns = insert.columns();
    QCOMPARE(insert.table(), table);
    QCOMPARE(columns.size(), columnCount);
    QCOMPARE(insert.values().size(), columnCount);
    QCOMPARE(QSet<QString>(columns.cbegin(), columns.cend()).size(), columnCount);
    for (const QString& column : columns)
        QVERIFY2(column.startsWith(table), qPrintable(column));
    QCOMPARE(insert.parameterNames(), parameters);
    // What the server gets asks for exactly these parameters.
    QCOMPARE(db::Query::placeholders(insert.sql()), parameters);

    const QString first = columns.constFirst();
    const QString head = bracketed ? QStringLiteral("INSERT INTO %1 ([%2],").arg(table, first)
                                   : QStringLiteral("INSERT INTO %1 (%2,").arg(table, first);
    QVERIFY2(insert.sql().startsWith(head), qPrintable(insert.sql().left(60)));
    QCOMPARE(insert.sql().endsWith(QLatin1String(");")), bracketed);
    QVERIFY(!insert.sql().contains(QLatin1String(", ")));
}

// Values where the writers of one booking differ from each other.
void TestInsertStatement::literals_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");

    const auto row = [](const char* table, int position, const char* column, const char* value) {
        QTest::addRow("%s %d", table, position)
            << QString::fromLatin1(table) << position << QString::fromLatin1(column) << QString::fromLatin1(value);
    };
    row("FATFIS", 5, "FATFISKAYONC", "1");
    row("FATFIS", 20, "FATFISANADEPO", "'D-01'");
    row("FATFIS", 56, "FATFISKDVORANI", "18");
    row("FATFIS", 80, "FATFISISYKOD", "'MERKEZ'");
    row("FATFIS", 86, "FATFISEFATFLAG", ":pEFATFLAG");
    row("STKFIS", 5, "STKFISKAYONC", "2");
    row("STKFIS", 12, "STKFISANADEPO", ":pDepo");
    row("STKFIS", 40, "STKFISTRNTAR", "'19000101'");
    row("CARFIS", 3, "CARFISTIPI", "4");
    row("CARFIS", 28, "CARFISHAZTAR", "'19000101'");
    row("CARFIS", 39, "CARFISISYKOD", ":pIsyeri");
    row("CARHAR", 15, "CARHARISTIPKOD", "'FATURA'");
    row("CARHAR", 27, "CARHARODENDI", "2");
    row("CARHAR", 35, "CARHARKDVTUTAR", ":pKdvTut");
    row("CARHAR", 61, "CARHARDISKOD", "''");
    row("FATHAR", 10, "FATHARSIRANO", ":pHarSira");
    row("FATHAR", 53, "FATHARVADETAR", "'19000101'");
    row("FATHAR", 77, "FATHARMUHKOD", ":pMUHKOD");
    row("FATHAR", 99, "FATHAREFATFLAG", "5");
    row("FATHAR", 103, "FATHARDISKOD", "''");
    row("STKHAR", 5, "STKHARKAYONC", "2");
    row("STKHAR", 67, "STKHARSIRANO", ":pHarSira");
    row("STKHAR", 76, "STKHAROTVTUTAR", ":pOtvTut");
}

void TestInsertStatement::literals()
{
    QFETCH(QString, table);
    QFETCH(int, position);
    QFETCH(QString, column);
    QFETCH(QString, value);
    const InsertStatement& insert = booking(table);
    QCOMPARE(insert.columns().at(position - 1), column);
    QCOMPARE(insert.values().at(position - 1), value);
}

QTEST_GUILESS_MAIN(TestInsertStatement)
#include "tst_insertstatement.moc"
