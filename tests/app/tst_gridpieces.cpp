/*
 * Checks arithmetic under the Turkish locale: comma and point both act as the decimal mark, × and
 * ÷ count as * and /, and products are taken before sums. Malformed text or division by zero gives
 * no value. It also checks the lookup list's exact code search, its display fallback and its
 * case-blind narrowing over the name and code columns.
 */
#include "app/gui/CalcEdit.h"
#include "app/gui/LookupList.h"

#include <QLocale>
#include <QTest>

// The parts of the editing grid that decide values: the calculator line and the lookup list.
class TestGridPieces : public QObject
{
    Q_OBJECT

private slots:
    void calculatorLine_data();
    void calculatorLine();
    void lookupFindsAndNarrows();
};

void TestGridPieces::calculatorLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("Turkish decimal comma") << "2,5" << true << 2.5;
    QTest::newRow("decimal point") << "2.5" << true << 2.5;
    // 1+2*3 gives 7, not 9: the product 2*3 is taken first, then 1 is added.
    QTest::newRow("multiplication first") << "1+2*3" << true << 7.0;
    QTest::newRow("division and minus") << "10/4-1" << true << 1.5;
    // 6×2 is 12, then ÷4 gives 3, working from left to right.
    QTest::newRow("pad signs") << "6×2÷4" << true << 3.0;
    QTest::newRow("leading minus") << "-3+1" << true << -2.0;
    QTest::newRow("spaces") << " 12 * 2 " << true << 24.0;
    // Division by zero yields an empty optional rather than infinity, so valid is false and the
    // value column goes unused.
    QTest::newRow("division by zero") << "1/0" << false << 0.0;
    QTest::newRow("dangling operator") << "3*" << false << 0.0;
    QTest::newRow("two operators") << "3*/2" << false << 0.0;
    QTest::newRow("letters") << "3a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestGridPieces::calculatorLine()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> result = gui::evaluateArithmetic(text, QLocale(QLocale::Turkish, QLocale::Turkey));
    QCOMPARE(result.has_value(), valid);
    // Compared only when a value exists, since dereferencing an empty optional is undefined.
    if (valid)
        QCOMPARE(*result, value);
}

void TestGridPieces::lookupFindsAndNarrows()
{
    const db::RowSet rows(
        {{QStringLiteral("CODE"), db::ColumnKind::Text}, {QStringLiteral("NAME"), db::ColumnKind::Text}},
        {{QStringLiteral("A1"), QStringLiteral("IŞIK ŞALTER")},
         {QStringLiteral("B2"), QStringLiteral("İĞNE")},
         {QStringLiteral("A1"), QStringLiteral("İKİNCİ A1")},
         {QStringLiteral("C3"), QStringLiteral("kablo")}});
    const gui::LookupList list(rows, QStringLiteral("CODE"), {QStringLiteral("NAME"), QStringLiteral("CODE")});
    // find gives the first row with code A1 (row 0), not the later row 2 with the same code, and
    // -1 when no row has the code.
    QCOMPARE(list.find(QStringLiteral("A1")), 0);
    QCOMPARE(list.find(QStringLiteral("Z9")), -1);
    QCOMPARE(list.displayText(QStringLiteral("B2")), QStringLiteral("İĞNE"));
    // An unknown code is shown as itself rather than as blank text.
    QCOMPARE(list.displayText(QStringLiteral("Z9")), QStringLiteral("Z9"));
    // Dotted and dotless i, upper and lower case, alike; the code column counts too.
    QCOMPARE(list.matching(QStringLiteral("ışık")), QList<int>{0});
    QCOMPARE(list.matching(QStringLiteral("iğne")), QList<int>{1});
    QCOMPARE(list.matching(QStringLiteral("KABLO")), QList<int>{3});
    // "a1" matches the code column of rows 0 and 2, returned in row order.
    QCOMPARE(list.matching(QStringLiteral("a1")), (QList<int>{0, 2}));
    // An empty filter keeps all four rows.
    QCOMPARE(list.matching(QString()).size(), 4);
}

QTEST_MAIN(TestGridPieces)
#include "tst_gridpieces.moc"
