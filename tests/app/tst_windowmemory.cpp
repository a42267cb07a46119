/*
 * Checks that the window memory file sits in the user's application configuration folder and not
 * beside the program, and that an invoice browser reopened after closing comes back with the
 * geometry, column order, hidden columns and widths it was closed with. initTestCase installs
 * WindowFit before any window is built. The round-trip test points WindowMemory at a file in a
 * temporary folder and closes the first window inside its own scope so that the memory is written.
 * It then opens a second window, compares the two, and resets the path to empty, which is the
 * state the first test expects.
 */
#include "app/SettingsFile.h"
#include "browse/gui/InvoiceBrowser.h"
#include "db/Connection.h"
#include "widgets/DataGrid.h"
#include "widgets/RowSetModel.h"
#include "widgets/WindowFit.h"
#include "widgets/WindowMemory.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using widgets::WindowMemory;

// Window sizes and places and the grids' columns, remembered per user between runs.
class TestWindowMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keptInTheUsersConfigurationFolder();
    void windowAndColumnsAsTheOperatorLeftThem();

private:
    // A snapshot of the grid's columns indexed by logical column: the on-screen position of each,
    // whether it is hidden, and its width in pixels.
    struct Columns
    {
        QList<int> order;
        QList<bool> hidden;
        QList<int> widths;
    };
    static Columns columnsOf(QWidget* window);
    std::unique_ptr<browse::gui::InvoiceBrowser> openWindow();

    // Holds the memory file of the round-trip test; the folder goes away with the test object.
    QTemporaryDir m_dir;
    // Every window opened by openWindow is built on this connection.
    db::Connection m_eta{QStringLiteral("memory-test"), db::Connection::Role::Eta};
};

void TestWindowMemory::initTestCase()
{
    // QTemporaryDir can fail to make its folder, and the round-trip test writes into it.
    QVERIFY(m_dir.isValid());
    widgets::WindowFit::install();
}

void TestWindowMemory::keptInTheUsersConfigurationFolder()
{
    const QFileInfo memory(WindowMemory::defaultFilePath());
    // The memory follows the user, so its folder must be AppConfigLocation and must differ from
    // the folder of the settings file kept beside the program.
    QCOMPARE(memory.absolutePath(), QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QVERIFY(memory.absolutePath() != QFileInfo(app::SettingsFile::besideProgram()).absolutePath());
    // The tests remember nothing unless they ask to.
    QCOMPARE(WindowMemory::filePath(), QString());
}

TestWindowMemory::Columns TestWindowMemory::columnsOf(QWidget* window)
{
    // Relies on the window holding a DataGrid with this object name; without one, grid is null.
    auto* grid = window->findChild<widgets::DataGrid*>(QStringLiteral("cxGrid1DBTableView1"));
    Columns columns;
    for (int i = 0; i < grid->model()->columnCount(); ++i) {
        // visualIndex gives each logical column's on-screen position, so after moveSection(4, 0)
        // column 4 reports 0 and columns 0 to 3 report 1 to 4.
        columns.order.append(grid->horizontalHeader()->visualIndex(i));
        columns.hidden.append(grid->isColumnHidden(i));
        columns.widths.append(grid->columnWidth(i));
    }
    return columns;
}

std::unique_ptr<browse::gui::InvoiceBrowser> TestWindowMemory::openWindow()
{
    auto window = std::make_unique<browse::gui::InvoiceBrowser>(m_eta);
    window->show();
    // A window that is not exposed in time yields null, which callers catch with QVERIFY before
    // using it.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestWindowMemory::windowAndColumnsAsTheOperatorLeftThem()
{
    // Set before the first window opens, so that the save on close and the load on reopen both use
    // the temporary file.
    WindowMemory::setFilePath(m_dir.filePath(QStringLiteral("pencereler.ini")));
    Columns left;
    QRect geometry;
    {
        // The inner scope destroys the first window before the second one opens, so its memory has
        // been written and none of its state is still around.
        const std::unique_ptr<browse::gui::InvoiceBrowser> window = openWindow();
        QVERIFY(window);
        window->setGeometry(40, 60, 700, 420);
        auto* grid = window->findChild<widgets::DataGrid*>(QStringLiteral("cxGrid1DBTableView1"));
        // Moves logical column 4 to on-screen position 0.
        grid->horizontalHeader()->moveSection(4, 0); // the title first
        grid->setColumnHidden(2, true);
        // QTRY_COMPARE waits, because the window system may apply the new geometry later.
        QTRY_COMPARE(window->geometry(), QRect(40, 60, 700, 420));
        left = columnsOf(window.get());
        geometry = window->geometry();
        window->close();
    }
    // The memory file must exist once the window has been closed.
    QVERIFY(QFileInfo::exists(WindowMemory::filePath()));

    const std::unique_ptr<browse::gui::InvoiceBrowser> again = openWindow();
    QVERIFY(again);
    // Compared with the geometry read back after setGeometry, not with the requested rectangle.
    QTRY_COMPARE(again->geometry(), geometry);
    const Columns restored = columnsOf(again.get());
    QCOMPARE(restored.order, left.order);
    QCOMPARE(restored.hidden, left.hidden);
    // Widths of visible columns may differ by up to two pixels; hidden columns' widths are not
    // compared.
    for (int i = 0; i < left.widths.size(); ++i) {
        if (!left.hidden.at(i))
            QVERIFY2(
                qAbs(restored.widths.at(i) - left.widths.at(i)) <= 2,
                qPrintable(QStringLiteral("%1: %2 / %3").arg(i).arg(restored.widths.at(i)).arg(left.widths.at(i))));
    }
    // Back to the empty path, so later tests remember nothing.
    WindowMemory::setFilePath({});
}

QTEST_MAIN(TestWindowMemory)
#include "tst_windowmemory.moc"
