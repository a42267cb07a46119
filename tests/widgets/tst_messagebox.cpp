/*
 * Shows MessageBox::critical's real QMessageBox and reads it back through onNextModal. Its
 * callback receives the box once it opens, records its frame, texts and buttons, and accepts it so
 * critical returns. One test checks that long messages keep the box within the screen: a short
 * text is shown whole, and a long one is cut to end in " …" with the full text moved to the
 * details. The other installs Qt's Turkish texts and checks that a given SQL statement appears
 * only in the details, behind a Turkish details button.
 */
#include "testsupport/gui/ModalSteps.h"
#include "widgets/MessageBox.h"
#include "widgets/QtTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// The real box, not the headless record: what the operator would see.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void longTextStaysWithinTheScreen_data();
    void longTextStaysWithinTheScreen();
    void statementOnlyUnderTurkishDetails();
};

void TestMessageBox::longTextStaysWithinTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("detailed");
    const QString server = QStringLiteral("VEGA veritabanına bağlanılamadı (sunucu: OFİS\\SQLEXPRESS).\n"
                                          "[unixODBC][FreeTDS][SQL Server]Unable to connect: Adaptive Server is "
                                          "unavailable or does not exist");
    QTest::newRow("short") << server << false;
    // Forty copies of the two-line message, one after another.
    QTest::newRow("many lines") << QStringList(40, server).join(QLatin1Char('\n')) << true;
    // 1600 characters with no space at which to wrap.
    QTest::newRow("one long word") << QStringLiteral("/yol").repeated(400) << true;
}

void TestMessageBox::longTextStaysWithinTheScreen()
{
    QFETCH(QString, text);
    QFETCH(bool, detailed);
    QRect shownAt;
    QString shownText;
    QString details;
    // A failed check leaves no box open: the test fails instead of waiting for a click.
    testsupport::onNextModal(this, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        shownAt = box->frameGeometry();
        shownText = box->text();
        details = box->detailedText();
        box->accept();
    });
    widgets::MessageBox::critical(nullptr, text);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame, border included, must lie within the primary screen's available area; the message
    // gives its size.
    QVERIFY2(screen.contains(shownAt), qPrintable(QStringLiteral("%1x%2").arg(shownAt.width()).arg(shownAt.height())));
    QCOMPARE(details, detailed ? text : QString());
    QCOMPARE(shownText == text, !detailed);
    if (detailed)
        QVERIFY(shownText.endsWith(QStringLiteral(" …")) && text.startsWith(shownText.chopped(2)));
}

// Qt's own texts come from Debian's qt6-translations-l10n, which tools/install-deps.sh installs.
void TestMessageBox::statementOnlyUnderTurkishDetails()
{
    QVERIFY(widgets::installTurkishQtTexts());
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    // The standard buttons read in Turkish once the translation is installed, e.g. Cancel as
    // "İptal".
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));

    const QString text = QStringLiteral("Sorgu açılamadı.\nInvalid object name 'FATFIS'.");
    const QString statement = QStringLiteral("SELECT TOP 100 * FROM FATFIS order by FATFISREFNO DESC");
    QString shownText;
    QString details;
    QStringList buttonTexts;
    // A failed check leaves no box open: the test fails instead of waiting for a click.
    testsupport::onNextModal(this, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        shownText = box->text();
        details = box->detailedText();
        for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
            buttonTexts.append(button->text());
        box->accept();
    });
    // The statement goes in as the fourth argument; the main text must stay exactly as given while
    // the statement becomes the details.
    widgets::MessageBox::critical(nullptr, text, {}, statement);
    QCOMPARE(shownText, text);
    QCOMPARE(details, statement);
    // That caption comes from Qt's Turkish translation; the message lists every button text found
    // on the box.
    QVERIFY2(buttonTexts.contains(QStringLiteral("Ayrıntıları Göster...")), qPrintable(buttonTexts.join(u'|')));
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
