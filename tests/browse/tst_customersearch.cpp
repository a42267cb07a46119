/*
 * Checks browse::CustomerSearch and browse::turkishUpper against a fresh demo database for each
 * test. init creates a new DemoPair and inserts ten accounts in one transaction. Those accounts
 * carry Turkish letters, an apostrophe, the SQL wildcard signs, brackets, a backslash and a
 * duplicated title. cleanup drops the pair, so no test sees another's rows. Searches return an
 * optional RowSet that holds no value for texts too short to search, and tests needing more rows
 * add them before they query.
 */
#include "browse/CustomerSearch.h"
#include "browse/SearchText.h"
#include "testsupport/DemoPair.h"

#include <QTest>

using testsupport::DemoPair;

using browse::CustomerSearch;

class TestCustomerSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void turkishUpperCase_data();
    void turkishUpperCase();
    void titleSearch_data();
    void titleSearch();
    void codeSearch_data();
    void codeSearch();
    void shortTextsSearchNothing();
    void rowCaps();
    void sameTitlesInCodeOrder();
    void accountWithoutAddressIsListed();
    void newestMovementsOfOneAccount();
    void runningBalanceOfTheListedMovements();

private:
    // Recreated by init and released by cleanup around every test function, so each one starts
    // from the same ten accounts.
    std::unique_ptr<DemoPair> m_db;
};

void TestCustomerSearch::init()
{
    m_db = std::make_unique<DemoPair>();
    m_db->inOneTransaction([this] {
        m_db->addEtaCustomer(QStringLiteral("120.01.001"), QStringLiteral("İSTANBUL GIDA A.Ş."));
        m_db->addEtaCustomer(QStringLiteral("120.01.002"), QStringLiteral("IŞIK TEKSTİL"));
        m_db->addEtaCustomer(QStringLiteral("120.02.001"), QStringLiteral("O'NEIL LTD"));
        m_db->addEtaCustomer(QStringLiteral("120.02.002"), QStringLiteral("ABC YAPI"));
        m_db->addEtaCustomer(QStringLiteral("120.02.003"), QStringLiteral("AXC YAPI"));
        // Stored _ and % let the wildcard cases show a typed sign matching both ordinary letters
        // and these stored signs.
        m_db->addEtaCustomer(QStringLiteral("320_01"), QStringLiteral("A%C KIRTASİYE"));
        m_db->addEtaCustomer(QStringLiteral("320X01"), QStringLiteral("ÇELİK MAKİNA"));
        // Same title: the later row has the lower code.
        m_db->addEtaCustomer(QStringLiteral("900.02"), QStringLiteral("EŞ ÜNVAN"));
        m_db->addEtaCustomer(QStringLiteral("900.01"), QStringLiteral("EŞ ÜNVAN"));
        // Brackets and a backslash must be found as plain letters, in both code and title
        // searches.
        m_db->addEtaCustomer(QStringLiteral("900[1]"), QStringLiteral("KÖŞELİ [A] \\ LTD"));
    });
}

void TestCustomerSearch::cleanup()
{
    m_db.reset();
}

void TestCustomerSearch::turkishUpperCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("upper");
    // Lowercase i must map to İ and ı to I, where a locale-free upper case would turn i into I.
    QTest::newRow("dotted i") << "istanbul"
                              << "İSTANBUL";
    QTest::newRow("dotless ı") << "ışık"
                               << "IŞIK";
    QTest::newRow("other Turkish letters") << "çelik öğün şü"
                                           << "ÇELİK ÖĞÜN ŞÜ";
    // Text already in upper case and any signs pass through unchanged.
    QTest::newRow("already upper, signs kept") << "O'NEIL %_"
                                               << "O'NEIL %_";
}

void TestCustomerSearch::turkishUpperCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, upper);
    QCOMPARE(browse::turkishUpper(typed), upper);
}

void TestCustomerSearch::titleSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("lower case with i") << "istanbul" << QStringList{"İSTANBUL GIDA A.Ş."};
    QTest::newRow("lower case with ı") << "ışı" << QStringList{"IŞIK TEKSTİL"};
    QTest::newRow("apostrophe is a letter") << "o'n" << QStringList{"O'NEIL LTD"};
    // Typed % and _ keep their wildcard meaning: a%ya finds ABC YAPI and AXC YAPI, and a_c also
    // finds the stored % in A%C KIRTASİYE, with results in title order.
    QTest::newRow("% is a wildcard") << "a%ya" << QStringList{"ABC YAPI", "AXC YAPI"};
    QTest::newRow("_ is a wildcard") << "a_c" << QStringList{"A%C KIRTASİYE", "ABC YAPI", "AXC YAPI"};
    // YAPI occurs inside titles but begins none, so nothing matches.
    QTest::newRow("begins with, not contains") << "yapı" << QStringList{};
    QTest::newRow("[ and \\ are letters") << "köşeli [a] \\" << QStringList{"KÖŞELİ [A] \\ LTD"};
}

void TestCustomerSearch::titleSearch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, titles);
    const std::optional<db::RowSet> rows = CustomerSearch(m_db->eta()).byTitle(typed);
    QVERIFY(rows);
    QCOMPARE(DemoPair::texts(*rows, QStringLiteral("CARUNVAN")), titles);
}

void TestCustomerSearch::codeSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("prefix in code order") << "120.02" << QStringList{"120.02.001", "120.02.002", "120.02.003"};
    // The _ matches both X and a stored _, and 320X01 comes first because rows are in code order
    // and X sorts before _ here.
    QTest::newRow("_ matches any letter") << "320_" << QStringList{"320X01", "320_01"};
    QTest::newRow("apostrophe") << "12'" << QStringList{};
    // The [ matches only itself, so 900.01 and 900.02 are not hit.
    QTest::newRow("[ is a letter") << "900[" << QStringList{"900[1]"};
}

void TestCustomerSearch::codeSearch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    const std::optional<db::RowSet> rows = CustomerSearch(m_db->eta()).byCode(typed);
    QVERIFY(rows);
    QCOMPARE(DemoPair::texts(*rows, QStringLiteral("CARKOD")), codes);
}

void TestCustomerSearch::shortTextsSearchNothing()
{
    const CustomerSearch search(m_db->eta());
    // Empty and one-character texts give no result at all, while two characters already search: 12
    // finds the five 120 accounts.
    for (const QString& text : {QString(), QStringLiteral("1"), QStringLiteral("i")}) {
        QVERIFY(!search.byCode(text));
        QVERIFY(!search.byTitle(text));
    }
    QCOMPARE(search.byCode(QStringLiteral("12"))->rowCount(), 5);
}

void TestCustomerSearch::rowCaps()
{
    m_db->inOneTransaction([this] {
        // Codes are zero-padded to three digits, e.g. 600.007, so text order equals number order
        // and row 499 must be 600.499.
        for (int i = 0; i < 510; ++i)
            m_db->addEtaCustomer(QStringLiteral("600.%1").arg(i, 3, 10, QLatin1Char('0')),
                                 QStringLiteral("ZEYTİN %1").arg(i));
    });
    const CustomerSearch search(m_db->eta());
    const db::RowSet byCode = *search.byCode(QStringLiteral("60"));
    // 60 matches all 510 new codes; the result stops at kCodeRows and keeps the lowest codes in
    // order.
    QCOMPARE(byCode.rowCount(), CustomerSearch::kCodeRows);
    QCOMPARE(byCode.row(499).text(QStringLiteral("CARKOD")), QStringLiteral("600.499"));
    // ze becomes ZE and matches every ZEYTİN title, capped at kTitleRows.
    QCOMPARE(search.byTitle(QStringLiteral("ze"))->rowCount(), CustomerSearch::kTitleRows);
}

void TestCustomerSearch::sameTitlesInCodeOrder()
{
    // eş ü upper-cases to EŞ Ü; equal titles must then sort by code, even though 900.02 was
    // inserted first.
    const db::RowSet rows = *CustomerSearch(m_db->eta()).byTitle(QStringLiteral("eş ü"));
    QCOMPARE(DemoPair::texts(rows, QStringLiteral("CARKOD")), (QStringList{"900.01", "900.02"}));
}

void TestCustomerSearch::accountWithoutAddressIsListed()
{
    // The false argument leaves the account without an address. It must still be listed, with
    // empty address and phone columns, while columns such as CARVERDAIRE still come through.
    m_db->addEtaCustomer(QStringLiteral("700.01"), QStringLiteral("ADRESSİZ"), false);
    const db::RowSet rows = *CustomerSearch(m_db->eta()).byTitle(QStringLiteral("adres"));
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.row(0).text(QStringLiteral("ADRADRES1")), QString());
    QCOMPARE(rows.row(0).text(QStringLiteral("ADRTEL1")), QString());
    QCOMPARE(rows.row(0).text(QStringLiteral("CARVERDAIRE")), QStringLiteral("KADIKÖY"));
}

void TestCustomerSearch::newestMovementsOfOneAccount()
{
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0));
    m_db->inOneTransaction([&] {
        // Daily movements E0 to E104, plus a newer one on another account. The list keeps this
        // account's 100 newest, from E104 down to E5, and never shows BAŞKA.
        for (int i = 0; i < 105; ++i)
            m_db->addMovement(QStringLiteral("120.01.001"), start.addDays(i), QStringLiteral("E%1").arg(i));
        m_db->addMovement(QStringLiteral("120.01.002"), start.addYears(1), QStringLiteral("BAŞKA"));
    });
    const db::RowSet rows = CustomerSearch(m_db->eta()).transactions(QStringLiteral("120.01.001"));
    QCOMPARE(rows.rowCount(), 100);
    QCOMPARE(rows.row(0).text(QStringLiteral("CARHAREVRAKNO")), QStringLiteral("E104"));
    QCOMPARE(rows.row(99).text(QStringLiteral("CARHAREVRAKNO")), QStringLiteral("E5"));
    QVERIFY(!DemoPair::texts(rows, QStringLiteral("CARHAREVRAKNO")).contains(QStringLiteral("BAŞKA")));
    // A title with an apostrophe, passed as a code, matches no account and must not raise.
    QVERIFY(CustomerSearch(m_db->eta()).transactions(QStringLiteral("O'NEIL")).isEmpty());
}

// Payments (CARHARGCFLAG 2) are credits; the newest row's balance is the account's balance over all
// its movements, also those older than the hundred listed.
void TestCustomerSearch::runningBalanceOfTheListedMovements()
{
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0));
    // Inserts a movement for 120.01.001 directly, with flag 1 as a debit and 2 as a credit, and
    // the document numbered E plus the day.
    const auto add = [&](int day, int flag, double amount) {
        m_db->exec(QStringLiteral("INSERT INTO CARHAR (CARHARCARKOD,CARHARTAR,CARHAREVRAKNO,CARHARGCFLAG,CARHARTUTAR) "
                                  "VALUES ('120.01.001',:t,:e,:f,:a)"),
                   {{QStringLiteral("t"), start.addDays(day)},
                    {QStringLiteral("e"), QStringLiteral("E%1").arg(day)},
                    {QStringLiteral("f"), flag},
                    {QStringLiteral("a"), amount}});
    };
    m_db->inOneTransaction([&] {
        for (int day = 0; day < 100; ++day)
            add(day, 1, 1.0); // the oldest hundred, a debit of 1 each
        // Balance after all 103 movements: 100 + 1000 - 250.5 + 40.25 = 889.75.
        add(100, 1, 1000.0);
        add(101, 2, 250.5);
        add(102, 1, 40.25);
        // The other account's movement must stay out of this account's balance.
        m_db->addMovement(QStringLiteral("120.01.002"), start, QStringLiteral("BAŞKA"));
    });
    const db::RowSet rows = CustomerSearch(m_db->eta()).transactions(QStringLiteral("120.01.001"));
    // Of the 103 movements only the 100 newest, E102 down to E3, are listed.
    QCOMPARE(rows.rowCount(), 100);
    struct Expected
    {
        const char* document;
        // Debit and credit are QVariants so that a default one can stand for the side a movement
        // leaves empty.
        QVariant debit;
        QVariant credit;
        double balance;
    };
    // Going older, each balance undoes the newer row: 889.75 - 40.25 = 849.5, then + 250.5 = 1100,
    // then - 1000 = 100.
    const QList<Expected> newest{
        {"E102", 40.25, {}, 889.75}, {"E101", {}, 250.5, 849.5}, {"E100", 1000.0, {}, 1100.0}, {"E99", 1.0, {}, 100.0}};
    for (int i = 0; i < newest.size(); ++i) {
        const db::Row row = rows.row(i);
        QCOMPARE(row.text(QStringLiteral("CARHAREVRAKNO")), QString::fromLatin1(newest.at(i).document));
        QCOMPARE(row.value(QStringLiteral("BORC")), newest.at(i).debit);
        QCOMPARE(row.value(QStringLiteral("ALACAK")), newest.at(i).credit);
        QCOMPARE(row.number(QStringLiteral("BAKIYE")), newest.at(i).balance);
    }
    // The oldest listed row still carries the three movements older than the list.
    QCOMPARE(rows.row(99).number(QStringLiteral("BAKIYE")), 4.0);
}

QTEST_GUILESS_MAIN(TestCustomerSearch)
#include "tst_customersearch.moc"
