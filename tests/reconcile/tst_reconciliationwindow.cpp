/*
 * Drives ReconciliationWindow through its named child widgets as a user would: a run books two
 * March invoices, R-2's flag is cleared, and the window's compare and flag buttons are clicked.
 */
#include "testsupport/DemoPair.h"

#include "reconcile/gui/ReconciliationWindow.h"
#include "testsupport/TestEngine.h"
#include "testsupport/WidgetLookup.h"
#include "transfer/TransferEngine.h"
#include "widgets/DataGrid.h"
#include "widgets/MessageBox.h"
#include "widgets/RowSetModel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using testsupport::DemoPair;

using namespace Qt::StringLiterals;
using widgets::MessageBox;

// "Mutabakat": the invoice whose flag was cleared by hand is the one difference, and the flag is set
// again only after a Yes to "Dikkat".
class TestReconciliationWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::selectEngineFromEnvironment();
        // Headless message boxes are recorded and answered from setNextAnswer instead of waiting
        // for a user.
        MessageBox::setHeadless(true);
    }
    void setsTheLostFlagAfterTheQuestion();
};

void TestReconciliationWindow::setsTheLostFlagAfterTheQuestion()
{
    DemoPair f;
    f.addAccount(u"120.001"_s, u"ÖZGÜR TİCARET"_s, u"1234567890"_s, QString());
    const int customer = f.addCustomer(u"Özgür Ticaret"_s, u"1234567890"_s, QString());
    const QDateTime date(QDate(2026, 3, 4), QTime(15, 0));
    f.addInvoice(u"R-1"_s, date, customer, 10, 10, 10);
    const int lost = f.addInvoice(u"R-2"_s, date, customer, 20, 20, 20);
    transfer::TransferEngine engine(f.eta(), f.vega());
    testsupport::RecordingObserver observer;
    engine.run(f.listing(), 0, f.transferSettings(), observer);
    // R-2 stays booked in eta() but is no longer flagged, the one difference expected.
    f.setSendCount(lost, 0);

    reconcile::gui::ReconciliationWindow window(f.eta(), f.vega(), {DemoPair::kFirm, DemoPair::kPeriod});
    window.setMonth(3);
    auto* differences = window.findChild<widgets::RowSetModel*>(u"qFarklar"_s);
    auto* flag = window.findChild<QPushButton*>(u"BtnIsaretle"_s);
    auto* summary = window.findChild<QLabel*>(u"LabelOzet"_s);
    QVERIFY(differences && flag && summary);
    // The flag button stays disabled until a comparison finds a difference.
    QVERIFY(!flag->isEnabled());
    window.findChild<QPushButton*>(u"BtnKarsilastir"_s)->click();
    QCOMPARE(testsupport::columnTexts(differences, u"BELGENO"_s), QStringList{u"R-2"_s});
    QVERIFY(flag->isEnabled());

    // Earlier records are cleared so the count below covers this click only.
    MessageBox::clearShown();
    MessageBox::setNextAnswer(false);
    flag->click();
    // A No answer must end the action after the single question.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).title, u"Dikkat"_s);
    QCOMPARE(f.listing().rowCount(), 1); // still not flagged

    MessageBox::setNextAnswer(true);
    flag->click();
    // After Yes the listing empties, and the same click refreshes the differences grid, the
    // summary and the button.
    QCOMPARE(f.listing().rowCount(), 0);
    QCOMPARE(differences->rowCount(), 0);
    QVERIFY2(summary->text().endsWith(u"Fark yok."_s), qPrintable(summary->text()));
    QVERIFY(!flag->isEnabled());
}

QTEST_MAIN(TestReconciliationWindow)
#include "tst_reconciliationwindow.moc"
