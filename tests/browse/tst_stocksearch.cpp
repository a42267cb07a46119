/*
 * Tests StockSearch and the stock label source over five demo stock cards in three groups, some
 * with no barcode and one with two. Results are read page by page until a short page and turned
 * into "code/barcode item" strings, so one table of criteria can check matching, ordering and how
 * many rows each card gives. Further tests cover refusal of field names outside the allowed lists,
 * paging without gaps or repeats, prices by price number, writing a note to a card, and which
 * warehouse a label price comes from.
 */
#include "browse/ReportSources.h"
#include "browse/StockSearch.h"
#include "db/Error.h"
#include "testsupport/DemoPair.h"

#include <QTest>

using testsupport::DemoPair;

// Registers StockCriteria with the meta-type system so a QTest data column can hold it.
Q_DECLARE_METATYPE(browse::StockCriteria)

using browse::StockCriteria;
using browse::StockSearch;
using browse::sql::Combinator;

namespace {

// Every row of the search, read in pages of the given size.
db::RowSet allPages(const StockSearch& search, int pageSize)
{
    db::RowSet all;
    for (int offset = 0;; offset += pageSize) {
        const db::RowSet page = search.page(offset, pageSize);
        all.append(page);
        // A page shorter than pageSize ends the loop. When the total is an exact multiple of
        // pageSize, one extra empty page is read before the loop stops.
        if (page.rowCount() < pageSize)
            return all;
    }
}

QStringList cardsFound(db::Connection& eta, const StockCriteria& criteria)
{
    StockSearch search(eta);
    search.setCriteria(criteria);
    QStringList found;
    // One page of 1000 holds all the cards in these tests, so the result here is a single page.
    const db::RowSet rows = allPages(search, 1000);
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        // A card without barcodes gives an empty item after the slash, as in "S3/".
        found.append(row.text(QStringLiteral("STKKOD")) + QLatin1Char('/') + row.text(QStringLiteral("STKBARITEMNO")));
    }
    return found;
}

} // namespace

class TestStockSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void criteria_data();
    void criteria();
    void fieldsOnlyFromTheLists();
    void pagesNeitherRepeatNorSkip();
    void pricesByNumber();
    void noteIsWrittenToTheCard();
    void labelPricesTakeTheLowestWarehouse();

private:
    std::unique_ptr<DemoPair> m_db;
};

void TestStockSearch::init()
{
    m_db = std::make_unique<DemoPair>();
    m_db->inOneTransaction([this] {
        // The groups are AMBALAJ (S5), GIDA (S1, S2) and KIRTASİYE (S3, S4). S2 has two barcodes,
        // while S3 and S5 have none.
        m_db->addStock(QStringLiteral("S1"), QStringLiteral("ÇİKOLATA SÜTLÜ"), QStringLiteral("GIDA"), {"8690001"});
        m_db->addStock(QStringLiteral("S2"), QStringLiteral("İNCİR KURU"), QStringLiteral("GIDA"),
                       {"8690002", "8690003"});
        m_db->addStock(QStringLiteral("S3"), QStringLiteral("KALEM O'BRIEN"), QStringLiteral("KIRTASİYE"), {});
        m_db->addStock(QStringLiteral("S4"), QStringLiteral("DEFTER 100%"), QStringLiteral("KIRTASİYE"), {"8690004"});
        m_db->addStock(QStringLiteral("S5"), QStringLiteral("KOLİ [B]\\2"), QStringLiteral("AMBALAJ"), {});
    });
}

void TestStockSearch::cleanup()
{
    m_db.reset();
}

void TestStockSearch::criteria_data()
{
    QTest::addColumn<StockCriteria>("criteria");
    QTest::addColumn<QStringList>("rows");
    const auto c = [](const char* first, const char* field1, Combinator combinator, const char* second,
                      const char* field2) {
        return StockCriteria{QString::fromUtf8(first), QString::fromLatin1(field1), combinator,
                             QString::fromUtf8(second), QString::fromLatin1(field2)};
    };
    // Rows are card/barcode item, in group then name order.
    QTest::newRow("Ve: both criteria") << c("kur", "STKCINSI", Combinator::And, "gıda", "STKOZKOD1")
                                       << QStringList{"S2/1"};
    // S3 has no barcode, so an inner match on barcodes alone would lose it.
    QTest::newRow("Ve: a card without barcodes is found by its name")
        << c("kalem", "STKCINSI", Combinator::And, "", "STKOZKOD1") << QStringList{"S3/"};
    QTest::newRow("Veya: an empty second box searches by the first alone")
        << c("incir", "STKCINSI", Combinator::Or, "", "STKOZKOD1") << QStringList{"S2/1"};
    QTest::newRow("Veya: an empty first box searches by the second alone")
        << c("", "STKCINSI", Combinator::Or, "kırtasiye", "STKOZKOD1") << QStringList{"S4/1", "S3/"};
    QTest::newRow("Veya: the second criterion alone, each card once")
        << c("yok", "STKCINSI", Combinator::Or, "kırtasiye", "STKOZKOD1") << QStringList{"S4/1", "S3/"};
    // Both criteria use STKCINSI here. "kuru" matches İNCİR KURU, and S2 appears once even though
    // it has two barcodes.
    QTest::newRow("Veya: a card with two barcodes comes once, with its first")
        << c("yok", "STKCINSI", Combinator::Or, "kuru", "STKCINSI") << QStringList{"S2/1"};
    // Group then name order: AMBALAJ/KOLİ, then GIDA/ÇİKOLATA before GIDA/İNCİR, then
    // KIRTASİYE/DEFTER before KIRTASİYE/KALEM.
    QTest::newRow("both boxes empty: every card once")
        << c("", "STKCINSI", Combinator::And, "", "STKOZKOD1") << QStringList{"S5/", "S1/1", "S2/1", "S4/1", "S3/"};
    QTest::newRow("lower case and Turkish letters")
        << c("çikolata", "STKCINSI", Combinator::And, "", "STKCINSI") << QStringList{"S1/1"};
    QTest::newRow("apostrophe is a letter")
        << c("yok", "STKCINSI", Combinator::Or, "o'br", "STKCINSI") << QStringList{"S3/"};
    // The text "[b]\2" finds "KOLİ [B]\2", so neither bracket nor backslash acts as a pattern
    // character.
    QTest::newRow("[ and \\ are letters")
        << c("[b]\\2", "STKCINSI", Combinator::And, "", "STKOZKOD1") << QStringList{"S5/"};
    // "def%100" finds "DEFTER 100%" because % stands for any run of characters.
    QTest::newRow("% is a wildcard") << c("def%100", "STKCINSI", Combinator::And, "", "STKOZKOD1")
                                     << QStringList{"S4/1"};
    // "s_" matches each of the five codes, S1 to S5, on the STKKOD field.
    QTest::newRow("_ is a wildcard") << c("s_", "STKKOD", Combinator::And, "", "STKOZKOD1")
                                     << QStringList{"S5/", "S1/1", "S2/1", "S4/1", "S3/"};
}

void TestStockSearch::criteria()
{
    QFETCH(StockCriteria, criteria);
    QFETCH(QStringList, rows);
    QCOMPARE(cardsFound(m_db->eta(), criteria), rows);
}

void TestStockSearch::fieldsOnlyFromTheLists()
{
    StockSearch search(m_db->eta());
    StockCriteria criteria{QStringLiteral("a"), {}, Combinator::And, QStringLiteral("b"), {}};
    // A first field that is not a bare listed column name makes setCriteria throw ValidationError.
    criteria.firstField = QStringLiteral("STKCINSI LIKE '%' OR 1=1 --");
    QVERIFY_THROWS_EXCEPTION(db::ValidationError, search.setCriteria(criteria));
    criteria.firstField = QStringLiteral("STKCINSI");
    // STKKOD is accepted as a first field (see the "_ is a wildcard" row) but is refused as a
    // second field.
    criteria.secondField = QStringLiteral("STKKOD");
    QVERIFY_THROWS_EXCEPTION(db::ValidationError, search.setCriteria(criteria));
}

void TestStockSearch::pagesNeitherRepeatNorSkip()
{
    m_db->inOneTransaction([this] {
        for (int i = 0; i < 45; ++i) {
            // Creates 45 cards T00 to T44 with the same name and group and two barcodes each.
            m_db->addStock(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("AYNI AD"),
                           QStringLiteral("AYNI"), {QStringLiteral("B%1a").arg(i), QStringLiteral("B%1b").arg(i)});
        }
    });
    StockSearch search(m_db->eta());
    // "ayn", not "ayni": upper-cased by the Turkish rule that would read "AYNİ".
    search.setCriteria({QStringLiteral("ayn"), QStringLiteral("STKCINSI"), Combinator::Or, QStringLiteral("ayn"),
                        QStringLiteral("STKOZKOD1")});
    const db::RowSet whole = search.page(0, 1000);
    // Each card counts once, so 45 rows come back rather than 90.
    QCOMPARE(whole.rowCount(), 45);
    // With page size 7 this reads six full pages and then one page of 3, and the joined pages must
    // match the single read, code for code and in the same order.
    const db::RowSet paged = allPages(search, 7);
    QCOMPARE(DemoPair::texts(paged, QStringLiteral("STKKOD")), DemoPair::texts(whole, QStringLiteral("STKKOD")));
    // A search on which setCriteria was never called returns an empty page.
    QVERIFY(StockSearch(m_db->eta()).page(0, 10).isEmpty());
}

void TestStockSearch::pricesByNumber()
{
    // Only price number 2 gets a name. Price number 1 has no STKFIYTIP row.
    m_db->exec(QStringLiteral("INSERT INTO STKFIYTIP (STKFTFIYNO,STKFTFIYADI) VALUES (2,'PERAKENDE')"));
    m_db->addPrice(QStringLiteral("S1"), 1, 10.0);
    m_db->addPrice(QStringLiteral("S1"), 2, 12.5);
    m_db->addPrice(QStringLiteral("S2"), 2, 99.0);
    const StockSearch search(m_db->eta());
    const db::RowSet second = search.prices(QStringLiteral("S1"), 2);
    QCOMPARE(second.rowCount(), 1);
    // Of S1's two prices, only the one with number 2 comes back, and S2's price 2 is not mixed in.
    QCOMPARE(second.row(0).number(QStringLiteral("Fiyat")), 12.5);
    QCOMPARE(second.row(0).text(QStringLiteral("Fiyat Adı")), QStringLiteral("PERAKENDE"));
    // Price number 1 exists but has no named type, so its name comes back empty.
    QCOMPARE(search.prices(QStringLiteral("S1"), 1).row(0).text(QStringLiteral("Fiyat Adı")), QString());
    // S1 has no price number 5, so the result is empty rather than an error.
    QVERIFY(search.prices(QStringLiteral("S1"), 5).isEmpty());
}

void TestStockSearch::noteIsWrittenToTheCard()
{
    const StockSearch search(m_db->eta());
    // Called on a const search, yet it writes to STKKART. The apostrophe in the note is stored as
    // it is.
    search.setNote(QStringLiteral("S2"), QStringLiteral("Raf 3'ün altı"));
    const db::RowSet cards = m_db->open(QStringLiteral("SELECT STKKOD,STKACIK5 FROM STKKART ORDER BY STKKOD"));
    // Ordered S1 to S5, only the second card, S2, carries the note.
    QCOMPARE(DemoPair::texts(cards, QStringLiteral("STKACIK5")),
             (QStringList{QString(), QStringLiteral("Raf 3'ün altı"), QString(), QString(), QString()}));
}

// A card priced in several warehouses prints the price of the lowest warehouse code on its label,
// whatever order the rows were stored in.
void TestStockSearch::labelPricesTakeTheLowestWarehouse()
{
    // The price list for S1 gets warehouse "0" at 10.0 and warehouse "1" at 20.0, both as price
    // number 1.
    for (const auto& [warehouse, amount] : {std::pair{"0", 10.0}, std::pair{"1", 20.0}}) {
        m_db->exec(QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD,STKFIYNO,STKFIYDEPKOD,STKFIYTUTAR) "
                                  "VALUES ('S1',1,:d,:t)"),
                   {{QStringLiteral("d"), QString::fromLatin1(warehouse)}, {QStringLiteral("t"), amount}});
    }
    const db::RowSet cards = m_db->open(QStringLiteral("SELECT * FROM STKKART WHERE STKKOD='S1'"));
    // Labels are asked for price number 1 only, which the label row reports as FIYAT1.
    const report::DataSource labels = browse::sources::stockLabels(m_db->eta(), cards, {1});
    QCOMPARE(labels.rows.row(0).number(QStringLiteral("FIYAT1")), 10.0);
}

QTEST_GUILESS_MAIN(TestStockSearch)
#include "tst_stocksearch.moc"
