#include "testsupport/DemoPair.h"

#include "app/Session.h"
#include "app/gui/TMenuler1.h"
#include "mapping/MappingStatements.h"
#include "testsupport/InMemoryCredentialStore.h"
#include "widgets/DataGrid.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

using testsupport::DemoPair;

using namespace Qt::StringLiterals;
using gui::MessageBox;

class TestTransferWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { MessageBox::setHeadless(true); }
    void startButtonRunsTheListFromTheCurrentRow();
    void runStoppedByAnErrorShowsIt();
};

void TestTransferWindow::startButtonRunsTheListFromTheCurrentRow()
{
    DemoPair f;
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    const int lost = f.addCustomer(u"Yok Ltd."_s, u"9999999999"_s, QString());
    const QDateTime date(QDate(2026, 3, 2), QTime(9, 0));
    f.addInvoice(u"F-1"_s, date, customer, 10, 10, 10);
    f.addInvoice(u"F-2"_s, date, customer, 20, 20, 20);
    const int last = f.addInvoice(u"F-3"_s, date, lost, 30, 30, 30);
    f.addLine(last, u"V-1"_s, 1, 10, 18);
    f.addLine(last, u"V-2"_s, 2, 10, 18);

    QTemporaryDir dir;
    testsupport::InMemoryCredentialStore store;
    app::Session session(dir.filePath(u"velkoran.INI"_s), store);
    session.eta().open(f.settings(DemoPair::etaDatabase()));
    session.vega().open(f.settings(DemoPair::vegaDatabase()));
    TMenuler1 mainWindow(session);
    TMenuler1* Menuler1 = &mainWindow;
    Menuler1->qBilFat()->setRowSet(f.listing());
    auto* grid = Menuler1->findChild<gui::DataGrid*>(u"cxGrid1DBTableView1"_s);
    auto* start = Menuler1->findChild<QToolButton*>(u"RzToolButton2"_s);
    auto* list = Menuler1->findChild<QToolButton*>(u"RzToolButton1"_s);
    auto* memo = Menuler1->findChild<QPlainTextEdit*>(u"Memo1"_s);
    auto* progress = Menuler1->findChild<QProgressBar*>(u"ProgressPane"_s);
    auto* lines = Menuler1->findChild<gui::RowSetModel*>(u"qBilKal"_s);
    QVERIFY(grid && start && list && memo && progress && lines);
    Menuler1->show(); // the line grid loads only while the window shows
    grid->setCurrentIndex(grid->model()->index(1, 0));
    start->setEnabled(true);
    list->setEnabled(false);
    MessageBox::clearShown();

    QTest::mouseClick(start, Qt::LeftButton);

    const QStringList log = memo->toPlainText().split(u'\n');
    QCOMPARE(log.mid(log.size() - 3), (QStringList{u"F-3 nolu fatura: Yok Ltd. 9999999999 Vergi No Bulunamadı. "_s,
                                                   u"Toplam:2 Kayıt: 1"_s, u"İşlem Tamamlandı."_s}));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).text, u"Toplam:2 fatura    /   Kayıt Yapılan: 1 fatura \rİşlem Tamamlandı!"_s);
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(progress->text(), u"2 / 2"_s);
    // The line grid followed the run to the last invoice's lines.
    QCOMPARE(lines->rowSet().rowCount(), 2);
    QCOMPARE(lines->rowSet().row(1).text(u"STOKKODU"_s), u"V-2"_s);
    QVERIFY(!start->isEnabled());
    QVERIFY(list->isEnabled());
    QCOMPARE(f.count(u"FATFIS"_s), 1);
    QCOMPARE(f.count(u"FATFIS"_s, u"FATFISEVRAKNO1='F-2'"_s), 1);
}

// Without the accounting group table the run stops before anything is written; the box shows why.
void TestTransferWindow::runStoppedByAnErrorShowsIt()
{
    DemoPair f;
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    f.addInvoice(u"G-1"_s, QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
                 f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString()), 10, 10, 10);
    DemoPair::exec(f.eta(), mapping::sql::dropAccountingGroups());

    QTemporaryDir dir;
    testsupport::InMemoryCredentialStore store;
    app::Session session(dir.filePath(u"velkoran.INI"_s), store);
    session.eta().open(f.settings(DemoPair::etaDatabase()));
    session.vega().open(f.settings(DemoPair::vegaDatabase()));
    TMenuler1 mainWindow(session);
    TMenuler1* Menuler1 = &mainWindow;
    Menuler1->qBilFat()->setRowSet(f.listing());
    auto* start = Menuler1->findChild<QToolButton*>(u"RzToolButton2"_s);
    auto* list = Menuler1->findChild<QToolButton*>(u"RzToolButton1"_s);
    start->setEnabled(true);
    list->setEnabled(false);
    MessageBox::clearShown();

    QTest::mouseClick(start, Qt::LeftButton);

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Kind::Critical);
    QVERIFY2(MessageBox::shown().at(0).text.contains(u"KRV_VEGAMUHGRUP"_s), qPrintable(MessageBox::shown().at(0).text));
    QVERIFY(!start->isEnabled());
    QVERIFY(list->isEnabled());
    QCOMPARE(f.count(u"FATFIS"_s), 0);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(TestTransferWindow)
#include "tst_transferwindow.moc"
