/*
 * Drives the report designer window through the widgets, actions and events an operator uses and
 * checks the template model it edits. Before each test, init queues the copied Etiket.frf for the
 * file dialog and opens a labels designer with two sample stock rows; cleanup answers No to any
 * unsaved-changes question and closes it, so every test starts from the unedited copy. Actions are
 * found by object name and triggered; mouse drags are sent as a press, four moves and a release on
 * whole pixels, and expected positions are recomputed through the canvas's own millimetre-to-pixel
 * conversion and design::snapped. Tests that save over Etiket.frf copy the shipped template back
 * afterwards.
 */
#include "ReportFixtures.h"
#include "report/DesignLayout.h"
#include "report/ReportDatasets.h"
#include "report/ReportError.h"
#include "report/TemplateFile.h"
#include "report/gui/DesignCanvas.h"
#include "report/gui/FieldList.h"
#include "report/gui/PageDialog.h"
#include "report/gui/ReportDesigner.h"
#include "report/gui/ReportPreview.h"
#include "testsupport/gui/ModalSteps.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace report;
using MessageBox = widgets::MessageBox;
using report::gui::DesignCanvas;
using report::gui::ReportDesigner;

namespace {

// Full path of a template in the folder named by the VELKORAN_TEMPLATES macro.
QString shipped(const QString& name)
{
    return QStringLiteral(VELKORAN_TEMPLATES) + u'/' + name;
}

ReportData stockSamples()
{
    ReportData data;
    // Two stock rows with four columns, row 0 current; the field list therefore shows one dataset
    // with four fields.
    data.add({kStockDataset,
              testsupport::rowSet({u"STKKOD"_s, u"STKCINSI"_s, u"STKBARKOD"_s, u"FIYAT1"_s},
                                  {{u"S1"_s, u"ÇAY 500 G"_s, u"8690000000012"_s, 89.5},
                                   {u"S2"_s, u"ŞEKER 1 KG"_s, u"8690000000029"_s, 42.0}}),
              0});
    return data;
}

// An invoice's header and line columns, the longest names of the real tables among them.
ReportData invoiceSamples()
{
    const QStringList header{u"FATFISID"_s,       u"FATFISKDVDAHILFLAG"_s, u"FATFISTEVKIFATFLAG"_s,
                             u"FATFISCARUNVAN"_s, u"FATFISSEVKADRES3"_s,   u"FATFISGENTOPLAM"_s};
    const QStringList lines{u"FATHARSTKKOD"_s, u"FATHARSTKCINS"_s, u"FATHARTOPLAMIND"_s, u"FATHARKDVTUTARI"_s};
    ReportData data;
    data.add({kInvoiceDataset, testsupport::rowSet(header, {QVariantList(header.size(), 1)}), 0});
    data.add({kInvoiceLineDataset, testsupport::rowSet(lines, {QVariantList(lines.size(), 1)}), 0});
    return data;
}

// The object whose text starts with prefix, in the data band.
ObjectRef find(const ReportTemplate& t, ObjectKind kind, const QString& prefix = {})
{
    for (int b = 0; b < t.bands.size(); ++b) {
        for (int o = 0; o < t.bands.at(b).objects.size(); ++o) {
            const ReportObject& object = t.bands.at(b).objects.at(o);
            if (object.kind == kind && object.text.startsWith(prefix))
                return {b, o};
        }
    }
    return {};
}

} // namespace

// The designer driven as an operator would: open the shipped label template, move and resize by
// mouse and keys, change a font, switch the sheet, add every kind of object, undo and redo, save
// and read back, preview, and the question on closing with unsaved changes.
class TestReportDesigner : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Becomes null once the designer is deleted, which cleanup checks.
    QPointer<ReportDesigner> m_designer;

    DesignCanvas* canvas() const { return m_designer->canvas(); }
    const ReportTemplate& model() const { return m_designer->editor().report(); }
    void trigger(const QString& name) const
    {
        auto* action = m_designer->findChild<QAction*>(name);
        QVERIFY2(action, qPrintable(name));
        action->trigger();
    }
    // Rounded to whole pixels, so a drag can move less or more than the millimetres asked for.
    QPoint pixels(QPointF mm) const { return canvas()->toPixels(mm).toPoint(); }
    QRectF rectOf(ObjectRef ref) const { return model().bands.at(ref.band).objects.at(ref.object).rectMm; }
    // Pressed, moved in four steps and released, on whole pixels as a mouse does.
    void drag(QPointF fromMm, QPointF toMm) const
    {
        QTest::mousePress(canvas(), Qt::LeftButton, {}, pixels(fromMm));
        for (int step = 1; step <= 4; ++step) {
            const QPointF at = pixels(fromMm + (toMm - fromMm) * step / 4.0);
            // Each move reports no button of its own but the left button held in buttons(), as a
            // real drag does.
            QMouseEvent move(QEvent::MouseMove, at, canvas()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(canvas(), &move);
        }
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, pixels(toMm));
    }
    // How far such a drag moves in millimetres.
    QPointF dragged(QPointF fromMm, QPointF toMm) const
    {
        // Expected positions use this rounded distance, not the requested one.
        return canvas()->toMm(pixels(toMm)) - canvas()->toMm(pixels(fromMm));
    }

private slots:
    void initTestCase()
    {
        MessageBox::setHeadless(true);
        QVERIFY(m_dir.isValid());
        // The folder that holds Etiket.frf is made current, and the label dialog is expected to
        // open there.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QVERIFY(QFile::copy(shipped(u"Etiket-A4-3x8.frf"_s), m_dir.filePath(u"Etiket.frf"_s)));
    }

    void init()
    {
        MessageBox::clearShown();
        MessageBox::setNextFileName(m_dir.filePath(u"Etiket.frf"_s));
        // stockSamples is passed as a function for the designer to call for its field list and
        // preview rows.
        m_designer = ReportDesigner::designLabels(nullptr, stockSamples);
        QVERIFY(m_designer);
        QCOMPARE(MessageBox::shown().first().title, u"Etiket Dosyası Seç"_s);
        QCOMPARE(MessageBox::shown().first().text, QDir::currentPath());
    }

    void cleanup()
    {
        if (m_designer) {
            // No discards the edits, so the next init finds the file unchanged.
            if (m_designer->isWindowModified())
                MessageBox::setNextChoice(MessageBox::Choice::No);
            m_designer->close();
        }
        // Pending events run before the next init opens a new designer.
        QApplication::processEvents();
    }

    void opensWithItsFieldsAndTitle()
    {
        // The trailing [*] is Qt's placeholder for the modified mark in a window title.
        QCOMPARE(m_designer->windowTitle(), u"Rapor Tasarımı - Etiket.frf[*]"_s);
        QVERIFY(!m_designer->isWindowModified());
        auto* fields = m_designer->findChild<report::gui::FieldList*>(u"fieldList"_s);
        QCOMPARE(fields->datasets(), QStringList{kStockDataset});
        QCOMPARE(fields->topLevelItem(0)->childCount(), 4);
        // The freshly opened model equals the file loaded on its own.
        QCOMPARE(model(), TemplateFile::load(m_dir.filePath(u"Etiket.frf"_s)));
    }

    // On every shipped template, at any zoom, the band names lie beside the page: no name covers
    // an object or another name, each starts no higher than its band.
    void bandNamesCoverNoObject_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("zoom");
        for (const QString& file : {u"Fatura.frf"_s, u"Etiket-A4-3x8.frf"_s, u"Etiket-Rulo-58x40.frf"_s}) {
            for (const double zoom : {0.4, 1.0, 2.5})
                QTest::addRow("%s at %.1f", qPrintable(file), zoom) << file << zoom;
        }
    }

    void bandNamesCoverNoObject()
    {
        QFETCH(QString, file);
        QFETCH(double, zoom);
        // The shipped template replaces the copy in the same designer; nothing is saved, and
        // cleanup closes it.
        m_designer->openFile(shipped(file));
        canvas()->setZoom(zoom);
        const DesignLayout layout(model());
        const QList<BandName> names = canvas()->bandNames();
        QCOMPARE(names.size(), model().bands.size());
        for (qsizetype n = 0; n < names.size(); ++n) {
            const BandName& name = names.at(n);
            QVERIFY(!name.rect.isEmpty());
            // A name may start no higher than its band's top edge, allowing 0.01 pixel.
            QVERIFY(name.rect.top() >= canvas()->toPixels(layout.bandRect(name.band).topLeft()).y() - 0.01);
            for (qsizetype other = n + 1; other < names.size(); ++other)
                QVERIFY2(!name.rect.intersects(names.at(other).rect), qPrintable(name.lines.join(u' ')));
            for (int b = 0; b < model().bands.size(); ++b) {
                for (int o = 0; o < model().bands.at(b).objects.size(); ++o) {
                    const QRectF mm = layout.objectRect({b, o}).normalized();
                    const QRectF object(canvas()->toPixels(mm.topLeft()), canvas()->toPixels(mm.bottomRight()));
                    // Object rectangles are grown by half a pixel on every side, so a name that
                    // merely touches an object fails too.
                    QVERIFY2(!name.rect.intersects(object.adjusted(-0.5, -0.5, 0.5, 0.5)),
                             qPrintable(u"%1 / %2"_s.arg(name.lines.join(u' '), model().bands[b].objects[o].text)));
                }
            }
        }
    }

    // At the size the designer opens at, on a large screen and on a 1366 x 900 screen at 200 %
    // (683 x 450 pixels, less the window's frame): whole field names and a property pane without a
    // sideways scroll bar; on the small screen the two panes share a column of tabs.
    void panesFitAtTheOpenedSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tabbed");
        QTest::newRow("100 %") << QSize(1200, 800) << false;
        QTest::newRow("200 % on 1366 x 900") << QSize(665, 420) << true;
    }

    void panesFitAtTheOpenedSize()
    {
        QFETCH(QSize, size);
        QFETCH(bool, tabbed);
        // A designer of its own, on the invoice template, shown at the given size; the guard
        // deletes it at the end.
        auto* designer = new ReportDesigner(nullptr, invoiceSamples);
        QPointer<ReportDesigner> guard(designer);
        designer->openFile(shipped(u"Fatura.frf"_s));
        designer->resize(size);
        designer->show();
        QVERIFY(QTest::qWaitForWindowExposed(designer));
        QApplication::processEvents();
        auto* fieldDock = designer->findChild<QDockWidget*>(u"fieldDock"_s);
        auto* propertyDock = designer->findChild<QDockWidget*>(u"propertyDock"_s);
        // The two docks must share tabs on the small window and stand apart on the large one.
        QCOMPARE(designer->tabifiedDockWidgets(propertyDock).contains(fieldDock), tabbed);

        auto* scroll = designer->findChild<QScrollArea*>(u"propertyScroll"_s);
        // With an object selected the pane shows its object page, the widest; the empty selection
        // shows the other page, and both are checked.
        designer->canvas()->setSelection({{0, 0}}); // the object page, the widest
        QApplication::processEvents();
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        designer->canvas()->setSelection({});
        QApplication::processEvents();
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());

        fieldDock->raise();
        QApplication::processEvents();
        auto* fields = designer->findChild<report::gui::FieldList*>(u"fieldList"_s);
        // Room for the text plus the focus frame's margin and one pixel on each side.
        const int margins = 2 * (fields->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, fields) + 1);
        for (int d = 0; d < fields->topLevelItemCount(); ++d) {
            for (int f = 0; f < fields->topLevelItem(d)->childCount(); ++f) {
                QTreeWidgetItem* item = fields->topLevelItem(d)->child(f);
                QVERIFY2(fields->visualItemRect(item).width() >=
                             fields->fontMetrics().horizontalAdvance(item->text(0)) + margins,
                         qPrintable(item->text(0)));
                // Each field's tooltip is its reference as [dataset.field].
                QCOMPARE(item->toolTip(0), u"[%1.%2]"_s.arg(fields->topLevelItem(d)->text(0), item->text(0)));
            }
        }
        delete guard;
    }

    void movesAndResizesByMouseAndKeysWithUndo()
    {
        const ObjectRef barcode = find(model(), ObjectKind::Barcode);
        QVERIFY(barcode.band >= 0);
        const QRectF start = rectOf(barcode);
        const DesignLayout layout(model());
        const QPointF centre = layout.objectRect(barcode).center();
        drag(centre, centre + QPointF(5.2, -2.1));
        QCOMPARE(canvas()->selection(), QList<ObjectRef>{barcode});
        // The expected top-left is the start plus the pixel-rounded drag, snapped; it must lie
        // within 0.6 mm of the asked 5 and -2.
        const QPointF moved = design::snapped(start.topLeft() + dragged(centre, centre + QPointF(5.2, -2.1)));
        QVERIFY(QLineF(moved, start.topLeft() + QPointF(5, -2)).length() < 0.6);
        QCOMPARE(rectOf(barcode).topLeft(), moved);
        QVERIFY(m_designer->isWindowModified());

        canvas()->setFocus();
        QTest::keyClick(canvas(), Qt::Key_Right);
        QTest::keyClick(canvas(), Qt::Key_Down, Qt::ShiftModifier);
        const QRectF afterKeys = rectOf(barcode);
        // Right moves by 0.5 mm and Shift with Down by 0.1 mm, as the comparison shows.
        QCOMPARE(afterKeys.topLeft(), moved + QPointF(0.5, 0.1));

        // The right handle of the selected object widens it.
        const QPointF handle =
            DesignLayout(model()).objectRect(barcode).topRight() + QPointF(0, afterKeys.height() / 2);
        drag(handle, handle + QPointF(4, 0));
        QCOMPARE(rectOf(barcode).width(),
                 design::snapped(afterKeys.right() + dragged(handle, handle + QPointF(4, 0)).x()) - afterKeys.left());
        QVERIFY(rectOf(barcode).width() > afterKeys.width() + 3);

        // One step for each drag and each key.
        for (QRectF expected : {afterKeys, afterKeys.translated(0, -0.1)}) {
            trigger(u"actUndo"_s);
            QCOMPARE(rectOf(barcode), expected);
        }
        trigger(u"actUndo"_s);
        trigger(u"actUndo"_s);
        QCOMPARE(rectOf(barcode), start);
        QVERIFY(!m_designer->isWindowModified());
        for (int i = 0; i < 4; ++i)
            trigger(u"actRedo"_s);
        // Four redos bring back every step; the widening leaves the left edge, so the top-left is
        // the one after the keys.
        QCOMPARE(rectOf(barcode).topLeft(), afterKeys.topLeft());
    }

    void bandHeightAndRubberBand()
    {
        // The label band's lower edge dragged down, then undone.
        const QRectF band = DesignLayout(model()).bandRect(0);
        const QPointF edge(band.center().x(), band.bottom());
        drag(edge, edge + QPointF(0, 3));
        // The band starts at 37 mm; its new height is that plus the pixel-rounded drag, snapped.
        QCOMPARE(model().bands.first().heightMm, design::snapped(37 + dragged(edge, edge + QPointF(0, 3)).y()));
        trigger(u"actUndo"_s);
        QCOMPARE(model().bands.first().heightMm, 37.0);

        // A rubber band over the first label selects its four objects.
        drag(QPointF(0.3, 0.8), QPointF(69, 36.8));
        QCOMPARE(canvas()->selection().size(), 4);

        // Bands are added from the menu in their printing place, and removed.
        trigger(u"actAddBand%1"_s.arg(int(BandKind::Summary)));
        QCOMPARE(model().bands.size(), 2);
        QCOMPARE(model().bands.last().kind, BandKind::Summary);
        trigger(u"actRemoveBand"_s);
        QCOMPARE(model().bands.size(), 1);
        QCOMPARE(model().bands.first().kind, BandKind::MasterData);
    }

    void propertyPaneChangesTheFont()
    {
        // The price text starts at 16 pt; one font change here and one move below are undone by
        // the two undos at the end.
        const ObjectRef price = find(model(), ObjectKind::Text, u"[frStokDB1.FIYAT1"_s);
        canvas()->setSelection({price});
        auto* size = m_designer->findChild<QDoubleSpinBox*>(u"propFontSize"_s);
        QCOMPARE(size->value(), 16.0);
        size->setValue(20);
        QCOMPARE(model().bands.at(price.band).objects.at(price.object).font.pointSize, 20.0);
        // With two objects selected, a new left edge moves both and keeps their sizes.
        const ObjectRef code = find(model(), ObjectKind::Text, u"[frStokDB1.STKKOD"_s);
        const QRectF codeBefore = rectOf(code);
        canvas()->setSelection({price, code});
        auto* x = m_designer->findChild<QDoubleSpinBox*>(u"propX"_s);
        x->setValue(x->value() - 2);
        // Both objects move 2 mm to the left, so the price stands at x 25.
        QCOMPARE(rectOf(price), QRectF(25, 10.5, 40, 8));
        QCOMPARE(rectOf(code), codeBefore.translated(-2, 0));
        trigger(u"actUndo"_s);
        trigger(u"actUndo"_s);
        QCOMPARE(model().bands.at(price.band).objects.at(price.object).font.pointSize, 16.0);
    }

    void pageDialogSwitchesTheSheet()
    {
        // The handler runs on the modal dialog that the next trigger opens, sets 2 x 7 labels of
        // 105 x 42.4 mm and accepts it.
        testsupport::onNextModal(this, [](QWidget* modal) {
            auto* dialog = qobject_cast<report::gui::PageDialog*>(modal);
            QVERIFY(dialog);
            dialog->findChild<QSpinBox*>(u"labelColumns"_s)->setValue(2);
            dialog->findChild<QSpinBox*>(u"labelRows"_s)->setValue(7);
            dialog->findChild<QDoubleSpinBox*>(u"labelWidth"_s)->setValue(105);
            dialog->findChild<QDoubleSpinBox*>(u"labelHeight"_s)->setValue(42.4);
            dialog->accept();
        });
        trigger(u"actPageSetup"_s);
        QCOMPARE(model().labels.columns, 2);
        QCOMPARE(model().labels.rows, 7);
        QCOMPARE(model().labels.labelMm, QSizeF(105, 42.4));
        // 14 cells to a sheet, of which 13 are the other labels beside the one being designed.
        QCOMPARE(DesignLayout(model()).otherLabelCells().size(), 13);
        trigger(u"actUndo"_s);
        QCOMPARE(model().labels.columns, 3);
    }

    void addsEveryKindOfObject()
    {
        const QString png = m_dir.filePath(u"logo.png"_s);
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(png));
        const int before = int(model().bands.first().objects.size());
        // Each action adds one object to the first band, in this order.
        for (const char* name : {"actAddText", "actAddLine", "actAddRectangle", "actAddBarcode", "actAddCheckBox"})
            trigger(QString::fromLatin1(name));
        MessageBox::setNextFileName(png);
        trigger(u"actAddImage"_s);
        // A column dropped from the field list becomes a text with the field.
        auto* mime = new QMimeData;
        // The drag carries a field reference in the field list's own MIME type.
        mime->setData(report::gui::FieldList::kMimeType, "[frStokDB1.STKKOD]");
        const QPointF at = DesignLayout(model()).bandRect(0).topLeft() + QPointF(10.2, 20.1);
        QDragEnterEvent enter(canvas()->toPixels(at).toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &enter);
        // The enter event must be accepted first, or the canvas would not take the drop.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(canvas()->toPixels(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &drop);
        // The stack-based events do not take ownership of the data, so it is deleted here.
        delete mime;

        const QList<ReportObject>& objects = model().bands.first().objects;
        QCOMPARE(objects.size(), before + 7);
        QList<ObjectKind> kinds;
        for (int i = before; i < objects.size(); ++i)
            kinds.append(objects.at(i).kind);
        QCOMPARE(kinds,
                 (QList<ObjectKind>{ObjectKind::Text, ObjectKind::Line, ObjectKind::Rectangle, ObjectKind::Barcode,
                                    ObjectKind::CheckBox, ObjectKind::Image, ObjectKind::Text}));
        // A new barcode starts bound to the STKBARKOD field.
        QCOMPARE(objects.at(before + 3).text, u"[frStokDB1.STKBARKOD]"_s);
        QCOMPARE(objects.at(before + 5).image.size(), QSize(40, 20));
        QCOMPARE(objects.last().text, u"[frStokDB1.STKKOD]"_s);
        // Dropped at 10.2 and 20.1 mm, the text lands on the snapped 10 and 20 mm.
        QCOMPARE(objects.last().rectMm.topLeft(), QPointF(10, 20));
        // Seven additions, seven undo steps.
        for (int i = 0; i < 7; ++i)
            trigger(u"actUndo"_s);
        QCOMPARE(model().bands.first().objects.size(), before);
    }

    void clipboardAndAlignment()
    {
        const ObjectRef name = find(model(), ObjectKind::Text, u"[frStokDB1.STKCINSI"_s);
        const ObjectRef code = find(model(), ObjectKind::Text, u"[frStokDB1.STKKOD"_s);
        canvas()->setSelection({name});
        trigger(u"actCopy"_s);
        trigger(u"actPaste"_s);
        const int count = int(model().bands.at(name.band).objects.size());
        // The paste appends at the end of the band, offset 2 mm right and down, and selects the
        // copy.
        const ObjectRef pasted{name.band, count - 1};
        QCOMPARE(canvas()->selection(), QList<ObjectRef>{pasted});
        QCOMPARE(rectOf(pasted), rectOf(name).translated(2, 2));
        canvas()->setSelection({code, pasted});
        // The first alignment action moves the copy to the code text's left edge.
        trigger(u"actAlign0"_s); // left
        QCOMPARE(rectOf(pasted).left(), rectOf(code).left());
        trigger(u"actCut"_s);
        // Cut removes both selected objects, and the paste that follows brings both back.
        QCOMPARE(model().bands.at(name.band).objects.size(), count - 2);
        trigger(u"actPaste"_s);
        QCOMPARE(model().bands.at(name.band).objects.size(), count);
    }

    void savesAndReadsBackTheSameModel()
    {
        const ObjectRef barcode = find(model(), ObjectKind::Barcode);
        canvas()->setSelection({barcode});
        // A one-key change, so there is something to save.
        QTest::keyClick(canvas(), Qt::Key_Left);
        trigger(u"actSave"_s);
        QVERIFY(!m_designer->isWindowModified());
        QCOMPARE(TemplateFile::load(m_dir.filePath(u"Etiket.frf"_s)), model());
        // Saved through a temporary file: nothing else is left in the folder.
        QCOMPARE(QDir(m_dir.path()).entryList({u"Etiket*"_s}, QDir::Files), QStringList{u"Etiket.frf"_s});
        QFile::remove(m_dir.filePath(u"Etiket.frf"_s));
        // The saved file is replaced by the shipped template for the tests after this one.
        QVERIFY(QFile::copy(shipped(u"Etiket-A4-3x8.frf"_s), m_dir.filePath(u"Etiket.frf"_s)));
    }

    void previewsWithTheSampleRows()
    {
        trigger(u"actPreview"_s);
        auto* preview = m_designer->findChild<report::gui::ReportPreview*>();
        QVERIFY(preview);
        QCOMPARE(preview->document().pages.size(), 1);
        // The preview uses the sample rows, so the second sample's name must be printed.
        QVERIFY(testsupport::texts(preview->document().pages.first()).contains(u"ŞEKER 1 KG"_s));
        preview->close();
    }

    void closingWithUnsavedChangesAsks()
    {
        QTest::keyClick(canvas(), Qt::Key_Down); // nothing selected: no change
        // Unchanged, the designer closes without asking: only the file dialog from init is
        // recorded.
        QVERIFY(m_designer->close());
        QVERIFY(MessageBox::shown().size() == 1);

        MessageBox::setNextFileName(m_dir.filePath(u"Etiket.frf"_s));
        m_designer = ReportDesigner::designLabels(nullptr, stockSamples);
        trigger(u"actAddText"_s);
        // A headless question with no queued choice answers Cancel, so the window stays open.
        QVERIFY(!m_designer->close()); // headless: Cancel
        QCOMPARE(MessageBox::shown().last().kind, MessageBox::Kind::Question);
        QCOMPARE(MessageBox::shown().last().title, u"Dikkat"_s);
        QVERIFY(MessageBox::shown().last().text.contains(u"Etiket.frf"_s));
        MessageBox::setNextChoice(MessageBox::Choice::Yes);
        // Yes saves and closes; the file then ends with the added text object, named "Metin".
        QVERIFY(m_designer->close());
        QCOMPARE(TemplateFile::load(m_dir.filePath(u"Etiket.frf"_s)).bands.first().objects.last().text, u"Metin"_s);
        QFile::remove(m_dir.filePath(u"Etiket.frf"_s));
        QVERIFY(QFile::copy(shipped(u"Etiket-A4-3x8.frf"_s), m_dir.filePath(u"Etiket.frf"_s)));
    }

    void refusesForeignFilesAndStartsAMissingInvoice()
    {
        QFile foreign(m_dir.filePath(u"Eski.frf"_s));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("<?xml version=\"1.0\"?><TfrxReport/>");
        foreign.close();
        MessageBox::setNextFileName(foreign.fileName());
        // A file in another format makes designLabels throw instead of opening a designer.
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportDesigner::designLabels(nullptr, stockSamples));

        // No Fatura.frf exists in the current folder, so the invoice designer starts from the new
        // invoice template, already modified and aimed at that path.
        QPointer<ReportDesigner> invoice = ReportDesigner::designInvoice(nullptr, {});
        QCOMPARE(invoice->filePath(), QDir::current().filePath(u"Fatura.frf"_s));
        QVERIFY(invoice->isWindowModified());
        QCOMPARE(invoice->editor().report(), ReportDesigner::newInvoiceTemplate());
        MessageBox::setNextChoice(MessageBox::Choice::Yes);
        QVERIFY(invoice->close());
        // Answering Yes on closing writes the new template to that path.
        QVERIFY(QFile::exists(m_dir.filePath(u"Fatura.frf"_s)));
    }
};

QTEST_MAIN(TestReportDesigner)
#include "tst_reportdesigner.moc"
