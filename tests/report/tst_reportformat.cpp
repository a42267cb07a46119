/*
 * Tests value formatting in the Turkish locale and the parse and evaluate steps of report
 * expressions. FixedContext answers every lookup with a fixed value, so an evaluated expression
 * has one exact expected string, and parse errors are checked by the text they name.
 */
#include "report/Expression.h"
#include "report/FieldFormat.h"
#include "report/ReportError.h"

#include <QDateTime>
#include <QTest>

using namespace Qt::StringLiterals;
using report::Expression;
using report::FieldFormat;

namespace {

// Only the frFatura1.FATFISGENTOPLAM pair yields a number; any other field is "x", and every sum
// is 10.5 whatever its arguments.
class FixedContext : public report::ExpressionContext
{
public:
    QVariant field(const QString& dataset, const QString& name) const override
    {
        return dataset == u"frFatura1"_s && name == u"FATFISGENTOPLAM"_s ? QVariant(1234567.891) : QVariant(u"x"_s);
    }
    double sum(const QString&, const QString&) const override { return 10.5; }
    int rowNumber() const override { return 7; }
    QDateTime printTime() const override { return QDateTime(QDate(2026, 3, 9), QTime(14, 5)); }
    QString title() const override { return u"C001_A-15"_s; }
};

} // namespace

class TestReportFormat : public QObject
{
    Q_OBJECT

private slots:
    void formatsInTheTurkishLocale_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // tutar gives two decimals with '.' grouping and ',' as the decimal point; a digit format
        // sets the decimal count, so "0" rounds 1999.6 to 2000, shown grouped as 2.000.
        QTest::newRow("amount grouped") << QVariant(1234567.891) << u"tutar"_s << u"1.234.567,89"_s;
        QTest::newRow("negative amount") << QVariant(-5.5) << u"tutar"_s << u"-5,50"_s;
        // Numeric text is read with '.' as its decimal point before formatting.
        QTest::newRow("amount from text") << QVariant(u"12.5"_s) << u"tutar"_s << u"12,50"_s;
        QTest::newRow("three decimals") << QVariant(2.0) << u"3"_s << u"2,000"_s;
        QTest::newRow("no decimals") << QVariant(1999.6) << u"0"_s << u"2.000"_s;
        QTest::newRow("date") << QVariant(QDateTime(QDate(2026, 1, 5), QTime(13, 0))) << u"tarih"_s << u"05.01.2026"_s;
        QTest::newRow("plain date") << QVariant(QDateTime(QDate(2026, 1, 5), QTime(0, 0))) << QString()
                                    << u"05.01.2026"_s;
        // With no format a whole number stays ungrouped, a fraction keeps its digits with a comma,
        // and a midnight time prints as a bare date.
        QTest::newRow("plain whole number keeps no grouping") << QVariant(123456) << QString() << u"123456"_s;
        QTest::newRow("plain fraction") << QVariant(12.25) << QString() << u"12,25"_s;
        // Text that is not a number passes through unchanged, and a null value gives an empty
        // string rather than 0,00.
        QTest::newRow("text stays") << QVariant(u"İĞŞ ıöç"_s) << u"tutar"_s << u"İĞŞ ıöç"_s;
        QTest::newRow("null is empty") << QVariant() << u"tutar"_s << QString();
    }

    void formatsInTheTurkishLocale()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(FieldFormat::apply(value, format), expected);
    }

    void evaluatesEveryKindOfPart()
    {
        const Expression expression = Expression::parse(
            u"Toplam: [frFatura1.FATFISGENTOPLAM|tutar] ₺, [Toplam(frFaturaHar1.FATHARTUTAR)|2], satır [SatırNo], "
            u"[Tarih], [Başlık], sayfa [Sayfa]/[SayfaSayısı]"_s);
        // Page parts are not resolved here: evaluate leaves kPageMarker and kPageCountMarker in
        // the text for a later step that knows the page count, and usesPageMarkers flags that.
        // datasets lists each dataset once, in order of use.
        const QString text = expression.evaluate(FixedContext());
        QCOMPARE(text, u"Toplam: 1.234.567,89 ₺, 10,50, satır 7, 09.03.2026, C001_A-15, sayfa "_s +
                           Expression::kPageMarker + u'/' + Expression::kPageCountMarker);
        QVERIFY(expression.usesPageMarkers());
        QCOMPARE(expression.datasets(), (QStringList{u"frFatura1"_s, u"frFaturaHar1"_s}));
        // An unclosed bracket is kept as plain text instead of failing, so the expression counts
        // as constant.
        QVERIFY(Expression::parse(u"Sadece metin [yarım"_s).isConstant());
    }

    void refusesPartsItDoesNotKnow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown word") << u"[Sayfalar]"_s << u"[Sayfalar]"_s;
        QTest::newRow("unknown format") << u"[frStokDB1.FIYAT1|para]"_s << u"para"_s;
        QTest::newRow("sum without field") << u"[Toplam(frStokDB1)]"_s << u"Toplam(frStokDB1)"_s;
    }

    void refusesPartsItDoesNotKnow()
    {
        QFETCH(QString, text);
        QFETCH(QString, named);
        // parse throws ReportError for an unknown word, an unknown format or a sum without a
        // field, and the message must contain the offending piece.
        try {
            Expression::parse(text);
            QFAIL("parsed");
        } catch (const report::ReportError& error) {
            QVERIFY2(error.message().contains(named), qPrintable(error.message()));
        }
    }
};

QTEST_MAIN(TestReportFormat)
#include "tst_reportformat.moc"
