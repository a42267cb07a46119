/*
 * Drives StockMappingDialog through its buttons, navigator and grid editors, using a new demo pair
 * and a new dialog for every test. Message boxes run headless: each box shown is recorded for
 * shownTexts, and questions take the answer set by setNextAnswer. runModal shows the dialog and
 * runs the given steps inside it, and its return value is the dialog result. Results are checked
 * on screen through mappingModel and grid, and in the database through direct queries on kLive and
 * kBackup.
 */
#include "testsupport/DemoPair.h"

#include "db/Query.h"
#include "mapping/gui/StockMappingDialog.h"
#include "source/SourceStatements.h"
#include "testsupport/TestEngine.h"
#include "testsupport/gui/ModalSteps.h"
#include "widgets/CalcEdit.h"
#include "widgets/EditGrid.h"
#include "widgets/LookupDelegate.h"
#include "widgets/MessageBox.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using testsupport::DemoPair;
using testsupport::runModal;

using widgets::MessageBox;

namespace {

const QString kLive = QStringLiteral("ETA_MASTERV8.dbo.KRV_VEGASTKGRUP");
const QString kBackup = QStringLiteral("ETA_MASTERV8.dbo.KRV2_VEGASTKGRUP");

// Looks a widget up by object name; a missing name ends the whole test run through qFatal, not
// just the current test.
template <typename T> T* child(QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        qFatal("no widget %s", qPrintable(name));
    return found;
}

// Keeps the recorded boxes of one kind in the order they were shown; init clears the record, so
// each test sees only its own boxes.
QStringList shownTexts(MessageBox::Kind kind)
{
    QStringList texts;
    for (const MessageBox::Shown& shown : MessageBox::shown()) {
        if (shown.kind == kind)
            texts.append(shown.text);
    }
    return texts;
}

// Reads the live mapping rows for one B_KOD straight from the database, past the dialog's model.
db::RowSet mappingRow(DemoPair& pair, const QString& vegaCode)
{
    db::Query query(pair.eta(), QStringLiteral("SELECT * FROM ") + kLive + QStringLiteral(" WHERE B_KOD=:pKod"));
    return query.bindText(QStringLiteral("pKod"), vegaCode).open();
}

} // namespace

class TestStockMappingDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshServerCycle();
    void editsThroughTheEditorsAreStored();
    void kaydetPostsAndVazgecCancels();
    void deletingAsksAndSecondRowsAreRefused();

private:
    void click(const QString& name) { QTest::mouseClick(child<QPushButton>(m_window.get(), name), Qt::LeftButton); }
    widgets::EditGrid* grid()
    {
        return child<widgets::EditGrid>(m_window.get(), QStringLiteral("cxGrid1DBTableView1"));
    }
    // Opens the grid's editor for one cell and returns whatever widget then holds focus.
    QWidget* openEditor(int row, int column);

    std::unique_ptr<DemoPair> m_pair;
    std::unique_ptr<mapping::gui::StockMappingDialog> m_window;
    // Collects every line the dialog passes to its log callback, so tests can compare the log.
    QStringList m_log;
};

void TestStockMappingDialog::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    // Set once for every test, so no real box blocks the run.
    MessageBox::setHeadless(true);
}

void TestStockMappingDialog::init()
{
    MessageBox::clearShown();
    m_log.clear();
    m_pair = std::make_unique<DemoPair>(DemoPair::Contents::SmallDemo);
    m_window = std::make_unique<mapping::gui::StockMappingDialog>(m_pair->eta(), m_pair->vega());
    m_window->setLog([this](const QString& line) { m_log.append(line); });
}

void TestStockMappingDialog::cleanup()
{
    // The dialog is built from the pair's connections, so it is destroyed before the pair.
    m_window.reset();
    m_pair.reset();
}

QWidget* TestStockMappingDialog::openEditor(int row, int column)
{
    // The editor is found through the focus widget, which needs the window to be active; if
    // activation times out, this only warns and goes on.
    if (!m_window->isActiveWindow()) {
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("window not active");
    }
    widgets::EditGrid* view = grid();
    view->setCurrentIndex(view->model()->index(row, column));
    view->edit(view->currentIndex());
    return QApplication::focusWidget();
}

void TestStockMappingDialog::freshServerCycle()
{
    // Number of VEGA cards, which is the number of mapping rows expected after BtnAktar.
    const int vegaCards = db::Query(m_pair->vega(), source::sql::vegaStockList(DemoPair::kFirm)).open().rowCount();
    QVERIFY(vegaCards > 0);
    const QString missing = mapping::missingTableMessage(mapping::sql::MasterTable::StockMapping);
    runModal(m_window.get(), [&] {
        // On opening with no live table, the dialog shows one Information box and puts the same
        // text in the empty grid.
        QCOMPARE(shownTexts(MessageBox::Kind::Information), QStringList{missing});
        QCOMPARE(grid()->emptyText(), missing);
        QCOMPARE(m_log, QStringList{QStringLiteral("ETA SQL Stok Kartı Sorgulandı.")});
        QCOMPARE(m_window->mappingModel()->rowCount(), 0);

        // BtnAktar creates the live table and fills it with one row per VEGA card.
        click(QStringLiteral("BtnAktar"));
        QCOMPARE(m_window->mappingModel()->rowCount(), vegaCards);
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), vegaCards);

        // A second "Aktar" fails at the CREATE, shows the statement under the details and adds nothing.
        click(QStringLiteral("BtnAktar"));
        const QStringList errors = shownTexts(MessageBox::Kind::Critical);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(MessageBox::shown().last().details.contains(QStringLiteral("CREATE TABLE")),
                 qPrintable(MessageBox::shown().last().details));
        // The failure path must restore the cursor, or the wait cursor would stay on.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), vegaCards);

        // Answering no to the drop question leaves the table and makes no backup.
        MessageBox::setNextAnswer(false);
        click(QStringLiteral("BtnDrop"));
        QCOMPARE(shownTexts(MessageBox::Kind::Question),
                 QStringList{QStringLiteral(
                     "KRV_VEGASTKGRUP tablosu önce KRV2_VEGASTKGRUP adıyla yedeklenecek (önceki yedeğin yerine), sonra "
                     "silinecek. Tablo \"Yedekten Geri Yükle\" ile geri alınabilir. Emin misiniz?")});
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), vegaCards);
        QVERIFY(!mapping::masterTableExists(m_pair->eta(), mapping::sql::MasterTable::StockMappingBackup));

        // Answering yes backs up all the rows, then drops the live table.
        MessageBox::setNextAnswer(true);
        click(QStringLiteral("BtnDrop"));
        QVERIFY(!mapping::masterTableExists(m_pair->eta(), mapping::sql::MasterTable::StockMapping));
        QCOMPARE(m_pair->count(m_pair->eta(), kBackup), vegaCards);
        // The grid no longer shows rows that are gone: it says what is missing and how to make it.
        QCOMPARE(m_window->mappingModel()->rowCount(), 0);
        QCOMPARE(grid()->emptyText(), missing);

        // With no live table "Drop" says so and the backup stays; "Yenile" says the table is missing.
        MessageBox::clearShown();
        MessageBox::setNextAnswer(true);
        click(QStringLiteral("BtnDrop"));
        // With no live table, a drop gives exactly one warning and does not touch the backup.
        QCOMPARE(shownTexts(MessageBox::Kind::Warning).size(), 1);
        QCOMPARE(m_pair->count(m_pair->eta(), kBackup), vegaCards);
        // A refresh without the live table warns with the missing-table text, instead of showing
        // an error or information box.
        click(QStringLiteral("BtnYenile"));
        QVERIFY(shownTexts(MessageBox::Kind::Critical).isEmpty());
        QCOMPARE(shownTexts(MessageBox::Kind::Warning).last(), missing);
        QVERIFY(shownTexts(MessageBox::Kind::Information).isEmpty());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The backup brings the rows back, in their order.
        click(QStringLiteral("BtnGeriYukle"));
        QCOMPARE(m_window->mappingModel()->rowCount(), vegaCards);
        QVERIFY(!mapping::masterTableExists(m_pair->eta(), mapping::sql::MasterTable::StockMappingBackup));
        MessageBox::clearShown();
        // With the table present again, a refresh ends with the information box.
        click(QStringLiteral("BtnYenile"));
        QCOMPARE(shownTexts(MessageBox::Kind::Information),
                 QStringList{QStringLiteral("Hizmet Kartları ekleme işlemi tamamlandı.")});
        QCOMPARE(m_window->mappingModel()->rowCount(), vegaCards);
    });
    // The cursor is checked again after the modal run has ended.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// A new row made through the navigator and the four editors, then an existing row changed and
// posted by moving to another row.
void TestStockMappingDialog::editsThroughTheEditorsAreStored()
{
    const db::RowSet vegaStocks = db::Query(m_pair->vega(), source::sql::vegaStockList(DemoPair::kFirm)).open();
    mapping::StockMappingTable(m_pair->eta()).createAndFill(vegaStocks);
    // The first VEGA card is left without a row, so that the new row is its one.
    m_pair->exec(m_pair->eta(), QStringLiteral("DELETE FROM ") + kLive + QStringLiteral(" WHERE B_KOD=:k"),
                 {{QStringLiteral("k"), vegaStocks.row(0).text("CODE").trimmed()}});
    const db::RowSet services = db::Query(m_pair->eta(), QStringLiteral("SELECT HIZKOD,HIZADI FROM HIZMET")).open();
    QVERIFY(!services.isEmpty());
    // The last service card is used, so the pick has to reach past the stock cards in the ETA
    // list.
    const QString serviceCode = services.row(services.rowCount() - 1).text("HIZKOD");
    const QString serviceName = services.row(services.rowCount() - 1).text("HIZADI");

    runModal(m_window.get(), [&] {
        const int before = m_window->mappingModel()->rowCount();
        const QString vegaCode = m_window->lists().vegaCards().row(0).text("CODE");
        const QString vegaName = m_window->lists().vegaCards().row(0).text("NAME");
        child<QToolButton>(m_window.get(), QStringLiteral("NavInsert"))->click();
        // The navigator insert adds one row, and editRow gives its index.
        const int row = m_window->mappingModel()->editRow();
        QCOMPARE(m_window->mappingModel()->rowCount(), before + 1);

        // Typing narrows the VEGA list; Enter picks the first match.
        auto* vega = qobject_cast<widgets::LookupEdit*>(openEditor(row, 1));
        QVERIFY(vega);
        QTest::keyClicks(vega, vegaName);
        QVERIFY(vega->popup()->isVisible());
        QVERIFY(vega->popup()->model()->rowCount() < m_window->lists().vegaCards().rowCount());
        QTest::keyClick(vega->popup(), Qt::Key_Return);
        QCOMPARE(m_window->mappingModel()->value(row, QStringLiteral("B_KOD")).toString(), vegaCode);

        // The ETA list holds the service cards after the stock cards.
        auto* eta = qobject_cast<widgets::LookupEdit*>(openEditor(row, 2));
        QVERIFY(eta);
        QTest::keyClicks(eta, serviceCode);
        QTest::keyClick(eta->popup(), Qt::Key_Return);
        QCOMPARE(m_window->mappingModel()->value(row, QStringLiteral("E_KOD")).toString(), serviceCode);
        // The ETA column shows the card name for the stored code.
        QCOMPARE(
            static_cast<QStyledItemDelegate*>(grid()->itemDelegateForColumn(2))->displayText(serviceCode, QLocale()),
            serviceName);

        auto* multiplier = qobject_cast<widgets::CalcEdit*>(openEditor(row, 4));
        QVERIFY(multiplier);
        // The comma is the decimal mark here, so 2,5*4 evaluates to 10.
        QTest::keyClicks(multiplier, QStringLiteral("2,5*4"));
        // Opening the next editor commits the calculator's value, so CARP is checked only after
        // that.
        auto* type = qobject_cast<QComboBox*>(openEditor(row, 5));
        QVERIFY(type);
        QCOMPARE(m_window->mappingModel()->value(row, QStringLiteral("CARP")).toDouble(), 10.0);
        type->setCurrentText(QStringLiteral("H"));
        child<QToolButton>(m_window.get(), QStringLiteral("NavPost"))->click();
        QCOMPARE(m_window->mappingModel()->state(), widgets::EditableRowsModel::State::Browse);

        const db::RowSet stored = mappingRow(*m_pair, vegaCode);
        QCOMPARE(stored.rowCount(), 1);
        const db::Row added = stored.row(0);
        QCOMPARE(added.integer("Id"), m_window->mappingModel()->key(row));
        QCOMPARE(added.text("E_KOD"), serviceCode);
        QCOMPARE(added.number("CARP"), 10.0);
        QCOMPARE(added.text("TIP"), QStringLiteral("H"));
        // The description is taken from the VEGA name and stored with its blanks trimmed.
        QCOMPARE(added.text("ACIKLAMA"), vegaName.trimmed());

        // Typing into a cell of another row edits it; leaving the row posts it.
        auto* first = qobject_cast<widgets::CalcEdit*>(openEditor(0, 4));
        QVERIFY(first);
        QTest::keyClicks(first, QStringLiteral("3"));
        openEditor(1, 4);
        QCOMPARE(m_window->mappingModel()->state(), widgets::EditableRowsModel::State::Browse);
        const qint32 firstKey = m_window->mappingModel()->key(0);
        db::Query read(m_pair->eta(), QStringLiteral("SELECT Carp FROM ") + kLive + QStringLiteral(" WHERE Id=:pId"));
        QCOMPARE(read.bindInt(QStringLiteral("pId"), firstKey).open().row(0).number("Carp"), 3.0);
    });
    QVERIFY(shownTexts(MessageBox::Kind::Critical).isEmpty());
}

void TestStockMappingDialog::kaydetPostsAndVazgecCancels()
{
    mapping::StockMappingTable table(m_pair->eta());
    table.createAndFill(db::Query(m_pair->vega(), source::sql::vegaStockList(DemoPair::kFirm)).open());
    const auto typeOfFirst = [&] {
        db::Query read(m_pair->eta(), QStringLiteral("SELECT TIP FROM ") + kLive + QStringLiteral(" WHERE Id=:pId"));
        return read.bindInt(QStringLiteral("pId"), m_window->mappingModel()->key(0)).open().row(0).text("TIP");
    };
    // Vazgec runs first, while the first row still has the filled type S; Kaydet then stores the
    // cleared type.
    for (const QString& button : {QStringLiteral("BtnVazgec"), QStringLiteral("BtnKaydet")}) {
        const int result = runModal(m_window.get(), [&] {
            auto* type = qobject_cast<QComboBox*>(openEditor(0, 5));
            QVERIFY(type);
            type->setCurrentText(QString());
            click(button);
        });
        // Kaydet closes the dialog as Accepted and Vazgec closes it as Rejected.
        QCOMPARE(result, button == QStringLiteral("BtnKaydet") ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(m_window->mappingModel()->state(), widgets::EditableRowsModel::State::Browse);
        // "Vazgeç" puts the row back as it was, on screen too.
        QCOMPARE(m_window->mappingModel()->value(0, QStringLiteral("TIP")).toString(),
                 button == QStringLiteral("BtnKaydet") ? QString() : QStringLiteral("S"));
        QCOMPARE(typeOfFirst(), button == QStringLiteral("BtnKaydet") ? QString() : QStringLiteral("S"));
    }
}

// "−" asks, naming the row; a second row for a VEGA code is refused; an ETA code without a card is
// stored with a warning.
void TestStockMappingDialog::deletingAsksAndSecondRowsAreRefused()
{
    mapping::StockMappingTable(m_pair->eta())
        .createAndFill(db::Query(m_pair->vega(), source::sql::vegaStockList(DemoPair::kFirm)).open());
    const int filled = m_pair->count(m_pair->eta(), kLive);
    runModal(m_window.get(), [&] {
        widgets::EditableRowsModel* model = m_window->mappingModel();
        const QString first = model->value(0, QStringLiteral("B_KOD")).toString();
        grid()->setCurrentIndex(model->index(0, 1));
        // Answering no: the question names the row's code, and no row is deleted.
        MessageBox::setNextAnswer(false);
        child<QToolButton>(m_window.get(), QStringLiteral("NavDelete"))->click();
        QCOMPARE(shownTexts(MessageBox::Kind::Question),
                 QStringList{QStringLiteral("VEGA STOK '%1' eşlemesi tablodan silinecek. Emin misiniz?").arg(first)});
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), filled);

        // A second row for the first code: refused, and kept in the grid with what was entered.
        child<QToolButton>(m_window.get(), QStringLiteral("NavInsert"))->click();
        const int row = model->editRow();
        // Gives the new row a code that already has a row, so posting must be refused.
        model->setData(model->index(row, model->columnOf(QStringLiteral("B_KOD"))), first);
        child<QToolButton>(m_window.get(), QStringLiteral("NavPost"))->click();
        const QStringList errors = shownTexts(MessageBox::Kind::Critical);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("zaten bir eşleme satırı var")), qPrintable(errors.first()));
        // The refused row stays in Insert state with what was entered, and nothing is stored.
        QCOMPARE(model->state(), widgets::EditableRowsModel::State::Insert);
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), filled);
        // Deleting the unposted row only lets it go, without a question.
        child<QToolButton>(m_window.get(), QStringLiteral("NavDelete"))->click();
        QCOMPARE(shownTexts(MessageBox::Kind::Question).size(), 1);
        QCOMPARE(model->rowCount(), filled);

        // An ETA code that names no card is stored, with a warning.
        grid()->setCurrentIndex(model->index(0, 2));
        // An ETA code that matches no card is still stored, but with exactly one warning.
        model->setData(model->index(0, model->columnOf(QStringLiteral("E_KOD"))), QStringLiteral("KART-YOK"));
        child<QToolButton>(m_window.get(), QStringLiteral("NavPost"))->click();
        QCOMPARE(shownTexts(MessageBox::Kind::Warning).size(), 1);
        QVERIFY(shownTexts(MessageBox::Kind::Warning)
                    .first()
                    .startsWith(QStringLiteral("ETA STOK 'KART-YOK' hiçbir stok kartının kodu değil.")));
        QCOMPARE(mappingRow(*m_pair, first).row(0).text("E_KOD"), QStringLiteral("KART-YOK"));

        // Answering yes deletes the row from the database: filled - 1 rows remain, and none for
        // that code.
        MessageBox::setNextAnswer(true);
        child<QToolButton>(m_window.get(), QStringLiteral("NavDelete"))->click();
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), filled - 1);
        QVERIFY(mappingRow(*m_pair, first).isEmpty());
    });
}

// QTEST_MAIN, not the guiless form, because the dialog and its widgets need a full application.
QTEST_MAIN(TestStockMappingDialog)
#include "tst_stockmappingdialog.moc"
