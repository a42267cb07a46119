/*
 * Checks WindowFit, installed once in initTestCase, on how windows are sized and placed when
 * shown. A window that fits keeps its size and opens centred, while one too large opens maximized
 * and restores within the screen. A fixed-size one that is too large starts at the screen's left
 * edge, owned windows centre on their owner, and later shows keep where the operator put the
 * window. Placement is judged through outer(), which grows the client size by WindowFit::kFrame.
 */
#include "widgets/WindowFit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using widgets::WindowFit;

// The offscreen screen is 800 pixels wide: the main window's 1077 x 596 does not fit it, as it does
// not fit a 1366 x 900 screen at twice the normal scale.
class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowThatFitsKeepsItsSizeAndIsCentred();
    void windowTooLargeOpensWithinTheScreen();
    void fixedWindowTooLargeStartsAtTheScreenCorner();
    void windowOpensCentredOnItsOwner();
    void laterShowsKeepTheOperatorsPlace();

private:
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // pos() of a window is its frame's top-left while size() is the client area, so kFrame is
    // added to build the outer rectangle.
    static QRect outer(const QWidget& window) { return QRect(window.pos(), window.size().grownBy(WindowFit::kFrame)); }
};

void TestWindowFit::initTestCase()
{
    WindowFit::install();
    // The expected numbers rest on an 800-pixel screen, so the run stops at once on any other.
    QCOMPARE(available().width(), 800);
}

void TestWindowFit::windowThatFitsKeepsItsSizeAndIsCentred()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QCOMPARE(window.size(), QSize(400, 300));
    QCOMPARE(outer(window).center(), available().center());
    QVERIFY(!window.isMaximized());
}

void TestWindowFit::windowTooLargeOpensWithinTheScreen()
{
    QWidget window;
    window.setMinimumSize(560, 400);
    window.resize(1077, 596);
    window.show();
    // 1077 pixels does not fit 800, so the window opens maximized; showNormal then gives the
    // restored size that must fit.
    QVERIFY(window.isMaximized());
    window.showNormal();
    QVERIFY2(
        available().contains(outer(window)),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())));
    // The restored width is the screen's 800 less the frame's left and right.
    QCOMPARE(window.width(), available().width() - WindowFit::kFrame.left() - WindowFit::kFrame.right());
}

void TestWindowFit::fixedWindowTooLargeStartsAtTheScreenCorner()
{
    QWidget window;
    window.setFixedSize(900, 300);
    window.show();
    QCOMPARE(window.size(), QSize(900, 300));
    // A fixed size cannot shrink, so the window starts at the left edge and is still centred
    // vertically.
    QCOMPARE(window.x(), available().left());
    QCOMPARE(outer(window).center().y(), available().center().y());
}

void TestWindowFit::windowOpensCentredOnItsOwner()
{
    QWidget owner;
    owner.setGeometry(20, 60, 300, 200);
    owner.show();
    QWidget byOwner;
    byOwner.resize(200, 100);
    WindowFit::setOwner(&byOwner, &owner);
    QDialog byParent(&owner);
    byParent.resize(120, 80);
    QWidget onScreen(&owner, Qt::Window);
    onScreen.resize(120, 80);
    // A Qt::Window child whose owner is set to nullptr centres on the screen instead of on its
    // parent.
    WindowFit::setOwner(&onScreen, nullptr);

    // byOwner has no parent, only an owner given through setOwner; byParent is a dialog child;
    // both centre on the owner's frame.
    for (QWidget* window : {&byOwner, static_cast<QWidget*>(&byParent)}) {
        window->show();
        QCOMPARE(outer(*window).center(), owner.frameGeometry().center());
    }
    onScreen.show();
    QCOMPARE(outer(onScreen).center(), available().center());
}

void TestWindowFit::laterShowsKeepTheOperatorsPlace()
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    window.move(10, 20);
    window.hide();
    window.show();
    // Moved after its first show, the window comes back at 10,20 instead of being centred again.
    QCOMPARE(window.pos(), QPoint(10, 20));
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
