/*
 * Tests the accounting group mapping dialog against a fresh demo pair for each test. Message boxes
 * are headless, so every shown message is recorded and every question is answered in advance. Each
 * test runs its steps inside the dialog's own modal loop through runModal, finding buttons,
 * navigator buttons and the grid by object name. freshServerCycle starts without the live table
 * and goes through creating it, dropping it into the backup, failing to post while it is missing,
 * restoring it, and the rule that an existing backup is never replaced. The other tests check that
 * deleting asks first and that cells can be edited only after the navigator enters edit or insert.
 */
#include "testsupport/DemoPair.h"

#include "mapping/gui/AccountingGroupDialog.h"
#include "testsupport/TestEngine.h"
#include "testsupport/gui/ModalSteps.h"
#include "widgets/EditGrid.h"
#include "widgets/MessageBox.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using testsupport::DemoPair;
using testsupport::runModal;

using widgets::EditableRowsModel;
using widgets::MessageBox;

namespace {

// The live table and its backup in the master database; dropping the live table first copies it
// into kBackup.
const QString kLive = QStringLiteral("ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP");
const QString kBackup = QStringLiteral("ETA_MASTERV8.dbo.KRV2_VEGAMUHGRUP");

// Counts the recorded messages of one kind since the last clearShown.
int shownCount(MessageBox::Kind kind)
{
    int count = 0;
    for (const MessageBox::Shown& shown : MessageBox::shown())
        count += shown.kind == kind ? 1 : 0;
    return count;
}

} // namespace

class TestAccountingGroupDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshServerCycle();
    void editingOnlyThroughTheNavigator();
    void deletingAsks();

private:
    // A missing widget ends the test program with qFatal instead of returning null.
    template <typename T> T* child(const QString& name)
    {
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }
    // Buttons get a real mouse click, while navigator buttons are clicked directly.
    void click(const QString& name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void navigate(const QString& name) { child<QToolButton>(name)->click(); }
    void type(int row, int column, const QString& text);

    std::unique_ptr<DemoPair> m_pair;
    std::unique_ptr<mapping::gui::AccountingGroupDialog> m_window;
};

void TestAccountingGroupDialog::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    MessageBox::setHeadless(true);
}

void TestAccountingGroupDialog::init()
{
    MessageBox::clearShown();
    // Each test gets a fresh copy of the demo pair, so a dropped or restored table never carries
    // over into the next test.
    m_pair = std::make_unique<DemoPair>(DemoPair::Contents::SmallDemo);
    m_window = std::make_unique<mapping::gui::AccountingGroupDialog>(m_pair->eta());
}

void TestAccountingGroupDialog::cleanup()
{
    // The window is destroyed first, since it was built on the pair's ETA connection.
    m_window.reset();
    m_pair.reset();
}

void TestAccountingGroupDialog::type(int row, int column, const QString& text)
{
    // The cell editor is found through the focus widget, so the window must be active before a
    // cell is edited.
    if (!m_window->isActiveWindow()) {
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("window not active");
    }
    auto* grid = child<widgets::EditGrid>(QStringLiteral("cxGrid1DBTableView1"));
    grid->setCurrentIndex(grid->model()->index(row, column));
    grid->edit(grid->currentIndex());
    // Selecting all first makes the typed text replace the cell's contents.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

void TestAccountingGroupDialog::freshServerCycle()
{
    const QString missing = mapping::missingTableMessage(mapping::sql::MasterTable::AccountingGroups);
    auto* grid = child<widgets::EditGrid>(QStringLiteral("cxGrid1DBTableView1"));
    runModal(m_window.get(), [&] {
        // With no table, opening the dialog shows the missing-table message once, leaves the model
        // empty and puts the same text in the grid.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, missing);
        QCOMPARE(m_window->groupModel()->rowCount(), 0);
        QCOMPARE(grid->emptyText(), missing);

        // The first Aktar creates the table with its one default row; the second is refused with a
        // critical message and the table keeps one row.
        click(QStringLiteral("BtnAktar"));
        QCOMPARE(m_window->groupModel()->rowCount(), 1);
        QCOMPARE(m_window->groupModel()->value(0, QStringLiteral("VEGA_KOD")).toString(), QStringLiteral("299"));
        QCOMPARE(m_window->groupModel()->value(0, QStringLiteral("MUH_KOD")).toString(), QStringLiteral("600 01 699"));
        click(QStringLiteral("BtnAktar"));
        QCOMPARE(shownCount(MessageBox::Kind::Critical), 1);
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), 1);

        MessageBox::clearShown();
        // Answering no to the drop question leaves the table and its row in place.
        MessageBox::setNextAnswer(false);
        click(QStringLiteral("BtnDrop"));
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("KRV_VEGAMUHGRUP tablosu önce KRV2_VEGAMUHGRUP adıyla yedeklenecek, sonra silinecek. "
                                "Tablo \"Yedekten Geri Yükle\" ile geri alınabilir. Emin misiniz?"));
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), 1);
        MessageBox::setNextAnswer(true);
        // Answering yes removes the live table and leaves its one row in the backup.
        click(QStringLiteral("BtnDrop"));
        QVERIFY(!mapping::masterTableExists(m_pair->eta(), mapping::sql::MasterTable::AccountingGroups));
        QCOMPARE(m_pair->count(m_pair->eta(), kBackup), 1);
        // The grid says the table is missing and how to make it, instead of showing rows that are gone.
        QCOMPARE(m_window->groupModel()->rowCount(), 0);
        QCOMPARE(grid->emptyText(), missing);
        // Posting a new row while the table is missing must show the missing-table message again.
        navigate(QStringLiteral("NavInsert"));
        m_window->groupModel()->setData(m_window->groupModel()->index(0, 2), QStringLiteral("600"));
        MessageBox::clearShown();
        navigate(QStringLiteral("NavPost"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, missing);
        navigate(QStringLiteral("NavCancel"));

        // Restored from the backup, the rows are back; a second restore finds the table there.
        click(QStringLiteral("BtnGeriYukle"));
        QCOMPARE(m_window->groupModel()->rowCount(), 1);
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), 1);
        // Restoring uses up the backup table.
        QVERIFY(!mapping::masterTableExists(m_pair->eta(), mapping::sql::MasterTable::AccountingGroupsBackup));
        MessageBox::clearShown();
        click(QStringLiteral("BtnGeriYukle"));
        // The second restore only warns, because the live table already exists.
        QCOMPARE(shownCount(MessageBox::Kind::Warning), 1);

        // The backup is never replaced: a second drop while one exists says so and leaves the table.
        MessageBox::setNextAnswer(true);
        // With no backup left, this drop succeeds again; Aktar then recreates the live table, so
        // both tables exist for the drop that follows.
        click(QStringLiteral("BtnDrop"));
        QCOMPARE(m_pair->count(m_pair->eta(), kBackup), 1);
        click(QStringLiteral("BtnAktar"));
        MessageBox::clearShown();
        MessageBox::setNextAnswer(true);
        click(QStringLiteral("BtnDrop"));
        QCOMPARE(shownCount(MessageBox::Kind::Warning), 1);
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), 1);
        // No override cursor may be left set after all these operations.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    });
}

void TestAccountingGroupDialog::deletingAsks()
{
    // The table is created first, so the dialog opens with its one row.
    mapping::AccountingGroupTable(m_pair->eta()).create();
    runModal(m_window.get(), [&] {
        // The question names the row's codes; answering no keeps the row.
        MessageBox::setNextAnswer(false);
        navigate(QStringLiteral("NavDelete"));
        QCOMPARE(MessageBox::shown().last().kind, MessageBox::Kind::Question);
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("'299' için 600 01 699 muhasebe grubu tablodan silinecek. Emin misiniz?"));
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), 1);
        MessageBox::setNextAnswer(true);
        navigate(QStringLiteral("NavDelete"));
        QCOMPARE(m_pair->count(m_pair->eta(), kLive), 0);
        QCOMPARE(m_window->groupModel()->rowCount(), 0);
    });
}

void TestAccountingGroupDialog::editingOnlyThroughTheNavigator()
{
    mapping::AccountingGroupTable(m_pair->eta()).create();
    runModal(m_window.get(), [&] {
        EditableRowsModel* model = m_window->groupModel();
        // In browse state no cell is editable.
        QVERIFY(!(model->flags(model->index(0, 2)) & Qt::ItemIsEditable));

        navigate(QStringLiteral("NavEdit"));
        QCOMPARE(model->state(), EditableRowsModel::State::Edit);
        type(0, 2, QStringLiteral("600 01 700"));
        navigate(QStringLiteral("NavPost"));
        QCOMPARE(model->state(), EditableRowsModel::State::Browse);
        QCOMPARE(mapping::AccountingGroupTable(m_pair->eta()).rows().row(0).text("MUH_KOD"),
                 QStringLiteral("600 01 700"));

        // A row the table refuses stays in edit with what was typed; cancel takes it away.
        navigate(QStringLiteral("NavInsert"));
        // editRow gives the inserted row's index, which is then typed into.
        const int row = model->editRow();
        // Only VEGA_KOD is filled; the post is refused with a critical message, and the model
        // stays in insert with the typed value kept.
        type(row, 1, QStringLiteral("KDV 9/10"));
        navigate(QStringLiteral("NavPost"));
        QCOMPARE(shownCount(MessageBox::Kind::Critical), 1);
        QCOMPARE(model->state(), EditableRowsModel::State::Insert);
        QCOMPARE(model->value(row, QStringLiteral("VEGA_KOD")).toString(), QStringLiteral("KDV 9/10"));
        navigate(QStringLiteral("NavCancel"));
        QCOMPARE(model->rowCount(), 1);

        navigate(QStringLiteral("NavInsert"));
        type(model->editRow(), 1, QStringLiteral("9/10"));
        type(model->editRow(), 2, QStringLiteral("600 01 701"));
        // Kaydet saves the pending insert and closes the dialog, so after runModal returns the
        // table holds two rows.
        click(QStringLiteral("BtnKaydet"));
        QVERIFY(!m_window->isVisible());
    });
    QCOMPARE(m_pair->count(m_pair->eta(), kLive), 2);
}

QTEST_MAIN(TestAccountingGroupDialog)
#include "tst_accountinggroupdialog.moc"
