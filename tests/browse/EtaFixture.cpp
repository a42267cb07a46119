/*
 * Builds an empty ETA company database for browse tests and offers named-parameter statements and
 * small insert helpers, so each test adds only the rows it needs. The constructor selects the
 * engine from the environment, opens the connection on the folder database's settings, and then
 * applies the company schema; every helper relies on that order having run. exec and open each
 * build a Query on the shared connection and bind every map entry according to its variant type.
 * The add helpers are fixed INSERT statements run through exec, with literal values for the
 * columns the tests never vary.
 */
#include "EtaFixture.h"

#include "db/Query.h"
#include "db/SchemaScript.h"
#include "db/Transaction.h"
#include "testsupport/TestEngine.h"

namespace {

// Chooses the binder from the variant's runtime type: int, double and QDateTime get typed
// bindings, and any other type is bound as its toString text. For example {"i", 2} binds the
// integer 2, while {"i", "2"} binds the text "2".
void bindAll(db::Query& query, const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        switch (it.value().metaType().id()) {
        case QMetaType::Int:
            query.bindInt(it.key(), it.value().toInt());
            break;
        case QMetaType::Double:
            query.bindDouble(it.key(), it.value().toDouble());
            break;
        case QMetaType::QDateTime:
            query.bindDateTime(it.key(), it.value().toDateTime());
            break;
        default:
            query.bindText(it.key(), it.value().toString());
        }
    }
}

} // namespace

EtaFixture::EtaFixture()
    : m_folder({QString::fromLatin1(kDatabase)}), m_eta(QStringLiteral("eta-fixture"), db::Connection::Role::Eta)
{
    // The engine is selected before open, so the connection uses the one the environment names.
    testsupport::selectEngineFromEnvironment();
    m_eta.open(settings());
    // The schema is applied once the connection is open, so each fixture starts with empty tables.
    db::SchemaScript::apply(m_eta, db::SchemaScript::Database::EtaCompany);
}

db::ConnectionSettings EtaFixture::settings() const
{
    // Settings for the same database name the folder was created with.
    return m_folder.settings(QString::fromLatin1(kDatabase));
}

int EtaFixture::exec(const QString& sql, const QVariantMap& values)
{
    db::Query query(m_eta, sql);
    bindAll(query, values);
    // Passes on execute's result unchanged.
    return query.execute();
}

db::RowSet EtaFixture::open(const QString& sql, const QVariantMap& values)
{
    db::Query query(m_eta, sql);
    bindAll(query, values);
    return query.open();
}

void EtaFixture::addCustomer(const QString& code, const QString& title, bool withAddress)
{
    // The tax number is derived from the code, e.g. "120.01" gives "120.01-VN"; the tax office is
    // a fixed literal.
    exec(QStringLiteral("INSERT INTO CARKART (CARKOD,CARUNVAN,CARVERDAIRE,CARVERHESNO) VALUES (:k,:u,'KADIKÖY',:n)"),
         {{"k", code}, {"u", title}, {"n", QString(code + QStringLiteral("-VN"))}});
    // With withAddress, one address row is added with item number 1 and fixed text.
    if (withAddress) {
        exec(QStringLiteral("INSERT INTO ADRESLER (ADRKOD1,ADRITEMNO,ADRADRES1,ADRIL,ADRTEL1) "
                            "VALUES (:k,1,'Bağdat Cd. 1','İSTANBUL','0216 000 00 00')"),
             {{"k", code}});
    }
}

void EtaFixture::addMovement(const QString& code, const QDateTime& date, const QString& documentNumber)
{
    // Every movement carries the amount 10.5, so two movements of one customer total 21.0.
    exec(QStringLiteral("INSERT INTO CARHAR (CARHARCARKOD,CARHARTAR,CARHAREVRAKNO,CARHARTUTAR) VALUES (:k,:t,:e,10.5)"),
         {{"k", code}, {"t", date}, {"e", documentNumber}});
}

void EtaFixture::addStock(const QString& code, const QString& name, const QString& group, const QStringList& barcodes)
{
    exec(QStringLiteral("INSERT INTO STKKART (STKKOD,STKCINSI,STKBIRIM,STKOZKOD1) VALUES (:k,:c,'ADET',:g)"),
         {{"k", code}, {"c", name}, {"g", group}});
    // Item numbers start at 1 and follow list order, e.g. {"1002","1003"} gives items 1 and 2; an
    // empty list leaves the card without barcode rows.
    for (int i = 0; i < barcodes.size(); ++i) {
        exec(QStringLiteral("INSERT INTO STKBARKOD (STKBARSTKKOD,STKBARITEMNO,STKBARKOD) VALUES (:k,:i,:b)"),
             {{"k", code}, {"i", i + 1}, {"b", barcodes.at(i)}});
    }
}

void EtaFixture::addPrice(const QString& code, int number, double amount)
{
    // The currency is always 'TL'.
    exec(QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD,STKFIYNO,STKFIYTUTAR,STKFIYDOVKOD) VALUES (:k,:n,:t,'TL')"),
         {{"k", code}, {"n", number}, {"t", amount}});
}

void EtaFixture::addInvoice(int refNo, const QDate& date, const QString& code, const QString& title)
{
    // The date is passed as a QDateTime at the start of the day, so it goes through bindDateTime
    // rather than as text; the document number is "E" plus refNo, e.g. 7 gives "E7".
    exec(QStringLiteral("INSERT INTO FATFIS (FATFISREFNO,FATFISTAR,FATFISCARKOD,FATFISCARUNVAN,FATFISEVRAKNO1) "
                        "VALUES (:r,:t,:k,:u,:e)"),
         {{"r", refNo}, {"t", date.startOfDay()}, {"k", code}, {"u", title}, {"e", QStringLiteral("E%1").arg(refNo)}});
}

void EtaFixture::inOneTransaction(const std::function<void()>& fill)
{
    // commit is reached only when fill returns normally.
    db::Transaction transaction(m_eta);
    fill();
    transaction.commit();
}

QStringList EtaFixture::texts(const db::RowSet& rows, const QString& column)
{
    QStringList values;
    // One value per row, in row order; an empty row set gives an empty list.
    for (int i = 0; i < rows.rowCount(); ++i)
        values.append(rows.row(i).text(column));
    return values;
}
