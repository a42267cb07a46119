/*
 * Exercises the report designer's windowless logic. TemplateEditor keeps a template and records
 * each edit as an undo step; moves sharing a key merge into one step until closeMerge. The design
 * functions snap to a 0.5 mm grid, find and drag resize handles and space ruler labels.
 * DesignLayout places bands and objects in page millimetres and answers hit tests. The remaining
 * checks cover band captions, pane widths, clipboard bytes, field formats and a byte round trip.
 * Data-driven slots read their rows from the matching _data tables.
 */
#include "ReportFixtures.h"
#include "report/BandNameColumn.h"
#include "report/DesignGeometry.h"
#include "report/DesignLayout.h"
#include "report/DesignerPanes.h"
#include "report/FieldFormat.h"
#include "report/ObjectClipboard.h"
#include "report/TemplateEditor.h"
#include "report/TemplateFile.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace report;
using design::Alignment;
using design::Handle;
using testsupport::band;
using testsupport::textObject;

// Registered so that QTest columns and QFETCH can carry these types.
Q_DECLARE_METATYPE(report::design::Handle)
Q_DECLARE_METATYPE(report::design::Alignment)
Q_DECLARE_METATYPE(report::PaneWidths)

namespace {

// A page header and a data band of three objects, on an A4 page with 10 mm margins.
ReportTemplate sample()
{
    // Band 0 is a 20 mm page header and band 1 a 10 mm data band holding A, B and C. The tests
    // address objects as {band, index}, so {1, 1} is [Veri.B] at (30, 2).
    ReportTemplate t;
    t.bands = {band(BandKind::PageHeader, 20, {textObject(u"Başlık"_s, QRectF(0, 0, 50, 8))}),
               band(BandKind::MasterData, 10,
                    {textObject(u"[Veri.A]"_s, QRectF(0, 0, 20, 5)), textObject(u"[Veri.B]"_s, QRectF(30, 2, 10, 6)),
                     textObject(u"[Veri.C]"_s, QRectF(60, 1, 15, 4))},
                    u"Veri"_s)};
    return t;
}

QStringList textsOf(const Band& band)
{
    QStringList texts;
    for (const ReportObject& o : band.objects)
        texts.append(o.text);
    return texts;
}

} // namespace

// The designer's plain classes: edits with undo and redo, snapping, handles, alignment, the page
// geometry, the clipboard and the field formats, without any window.
class TestTemplateEditor : public QObject
{
    Q_OBJECT

private slots:
    void dragsMergeIntoOneStepAndUndoRestoresEverything()
    {
        TemplateEditor editor(sample());
        const ReportTemplate original = editor.report();
        QVERIFY(!editor.isModified());
        const QList<ObjectRef> both{{1, 0}, {1, 1}};
        // Both moves carry the key "drag-1" and merge into one step of (2, 0.5), taking B from
        // (30, 2) to (32, 2.5).
        editor.moveObjects(both, {1, 0}, u"drag-1"_s);
        editor.moveObjects(both, {1, 0.5}, u"drag-1"_s);
        editor.closeMerge();
        // closeMerge ended the merge, so this (0, 1) move becomes a second step, taking B to (32,
        // 3.5). One undo removes only this step.
        editor.moveObjects(both, {0, 1}, u"drag-1"_s); // a second drag with the same key
        QCOMPARE(editor.report().bands[1].objects[1].rectMm, QRectF(32, 3.5, 10, 6));
        QVERIFY(editor.isModified());
        editor.undo();
        QCOMPARE(editor.report().bands[1].objects[1].rectMm, QRectF(32, 2.5, 10, 6));
        editor.undo();
        QCOMPARE(editor.report(), original);
        QVERIFY(!editor.isModified());
        QVERIFY(!editor.canUndo());
        editor.redo();
        editor.redo();
        // Redoing both steps moves A from (0, 0) by (2, 0.5) and then (0, 1), to (2, 1.5).
        QCOMPARE(editor.report().bands[1].objects[0].rectMm, QRectF(2, 1.5, 20, 5));
        // A new change drops what could be redone; a change that changes nothing is no step.
        editor.undo();
        editor.setBandHeight(0, 25);
        QVERIFY(!editor.canRedo());
        // The height is already 25, so no step is added and a single undo returns to 20.
        editor.setBandHeight(0, 25);
        editor.undo();
        QCOMPARE(editor.report().bands[0].heightMm, 20.0);
    }

    void everyEditIsOneUndoableStep()
    {
        using Edit = std::function<void(TemplateEditor&)>;
        const QList<QPair<const char*, Edit>> edits{
            {"add", [](TemplateEditor& e) { e.addObject(1, textObject(u"Yeni"_s, QRectF(1, 1, 5, 5))); }},
            {"remove",
             [](TemplateEditor& e) {
                 // The references are given out of index order, and removal must still take C and
                 // A, not whatever slides into their places.
                 e.removeObjects({{1, 2}, {1, 0}});
             }},
            {"resize",
             [](TemplateEditor& e) {
                 e.setObjectRect({1, 1}, QRectF(0, 0, 3, 3));
             }},
            {"edit",
             [](TemplateEditor& e) {
                 e.editObjects({{1, 0}}, u"Kalın"_s, [](ReportObject& o) { o.font.bold = true; });
             }},
            {"align",
             [](TemplateEditor& e) {
                 e.align({{1, 1}, {1, 2}}, Alignment::Top);
             }},
            {"front",
             [](TemplateEditor& e) {
                 e.bringToFront({{1, 0}});
             }},
            {"band height", [](TemplateEditor& e) { e.setBandHeight(1, 14); }},
            {"band dataset",
             [](TemplateEditor& e) { e.editBand(1, u"Veri kümesi"_s, [](Band& b) { b.dataset = u"X"_s; }); }},
            {"add band", [](TemplateEditor& e) { e.addBand(BandKind::Summary); }},
            {"remove band", [](TemplateEditor& e) { e.removeBand(0); }},
        };
        // Each edit runs on a fresh editor. It must mark the editor modified, undo back to
        // sample() exactly, and redo back to the changed result.
        for (const auto& [name, edit] : edits) {
            TemplateEditor editor(sample());
            edit(editor);
            QVERIFY2(editor.isModified() && editor.canUndo(), name);
            const ReportTemplate changed = editor.report();
            editor.undo();
            QVERIFY2(editor.report() == sample(), name);
            editor.redo();
            QVERIFY2(editor.report() == changed, name);
        }
    }

    void removingAndRestackingKeepTheRightObjects()
    {
        TemplateEditor editor(sample());
        editor.removeObjects({{1, 0}, {1, 2}});
        QCOMPARE(textsOf(editor.report().bands[1]), QStringList{u"[Veri.B]"_s});
        editor.undo();
        // bringToFront moves the selection to the end in its existing order and returns the new
        // references: A and B go from 0 and 1 to 1 and 2, and C drops to 0.
        QCOMPARE(editor.bringToFront({{1, 0}, {1, 1}}), (QList<ObjectRef>{{1, 1}, {1, 2}}));
        QCOMPARE(textsOf(editor.report().bands[1]), (QStringList{u"[Veri.C]"_s, u"[Veri.A]"_s, u"[Veri.B]"_s}));
        // B at index 2 goes to index 0, giving B, C, A.
        QCOMPARE(editor.sendToBack({{1, 2}}), (QList<ObjectRef>{{1, 0}}));
        QCOMPARE(textsOf(editor.report().bands[1]), (QStringList{u"[Veri.B]"_s, u"[Veri.C]"_s, u"[Veri.A]"_s}));
        // Bands go to their printing place, each kind once.
        QCOMPARE(editor.addBand(BandKind::ReportTitle), 0);
        QCOMPARE(editor.addBand(BandKind::PageFooter), 3);
        // A data band already exists, so its index 2 is returned and nothing is added, leaving
        // four bands.
        QCOMPARE(editor.addBand(BandKind::MasterData), 2);
        QCOMPARE(editor.report().bands.size(), 4);
    }

    void snapping_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<Handle>("handle");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QRectF>("expected");
        // Rect spans x 10 to 30 and y 10 to 20. Right edge 30 + 2.3 = 32.3 snaps to 32.5, giving
        // width 22.5, and the handle ignores y. Top-left: x 8.9 snaps to 9 and y 10.7 to 10.5,
        // giving 21 × 9.5. An edge dragged past the opposite one stops 1 mm from it.
        const QRectF r(10, 10, 20, 10);
        QTest::newRow("right edge to the grid") << r << Handle::Right << QPointF(2.3, 5) << QRectF(10, 10, 22.5, 10);
        QTest::newRow("top-left corner") << r << Handle::TopLeft << QPointF(-1.1, 0.7) << QRectF(9, 10.5, 21, 9.5);
        QTest::newRow("bottom cannot pass the top") << r << Handle::Bottom << QPointF(0, -30) << QRectF(10, 10, 20, 1);
        QTest::newRow("left cannot pass the right") << r << Handle::Left << QPointF(40, 0) << QRectF(29, 10, 1, 10);
    }

    void snapping()
    {
        QFETCH(QRectF, rect);
        QFETCH(Handle, handle);
        QFETCH(QPointF, delta);
        QFETCH(QRectF, expected);
        QCOMPARE(design::resized(rect, handle, delta), expected);
    }

    void movesAndHandles()
    {
        // The anchor lands on the 0.5 mm grid whatever its start.
        QCOMPARE(design::snappedMove(QPointF(10.2, 3), QPointF(1.0, 0.2)), QPointF(11.0 - 10.2, 0));
        QCOMPARE(design::snapped(2.24), 2.0);
        // Values round to the nearest half millimetre: 2.24 goes down and 2.26 goes up.
        QCOMPARE(design::snapped(2.26), 2.5);
        const QRectF rect(0, 0, 10, 4);
        // Within 0.5 of an edge at its middle gives that edge's handle. The centre is none.
        QCOMPARE(design::handleAt(rect, QPointF(10.1, 2), 0.5), Handle::Right);
        QCOMPARE(design::handleAt(rect, QPointF(5, 3.8), 0.5), Handle::Bottom);
        QCOMPARE(design::handleAt(rect, QPointF(5, 2), 0.5), Handle::None);
        // A line may be flat.
        QCOMPARE(design::resized(QRectF(0, 0, 10, 0), Handle::BottomRight, QPointF(2, 0), 0.5, true),
                 QRectF(0, 0, 12, 0));
    }

    void alignment_data()
    {
        QTest::addColumn<Alignment>("alignment");
        QTest::addColumn<QRectF>("second");
        // A is (0, 0, 20, 5) and B is (30, 2, 10, 6). Right puts B's right edge at 20, so x 10.
        // Bottom puts its bottom at 5, so y -1. Same width and same height copy 20 and 5 from A.
        QTest::newRow("left") << Alignment::Left << QRectF(0, 2, 10, 6);
        QTest::newRow("right") << Alignment::Right << QRectF(10, 2, 10, 6);
        QTest::newRow("top") << Alignment::Top << QRectF(30, 0, 10, 6);
        QTest::newRow("bottom") << Alignment::Bottom << QRectF(30, -1, 10, 6);
        QTest::newRow("same width") << Alignment::SameWidth << QRectF(30, 2, 20, 6);
        QTest::newRow("same height") << Alignment::SameHeight << QRectF(30, 2, 10, 5);
    }

    void alignment()
    {
        QFETCH(Alignment, alignment);
        QFETCH(QRectF, second);
        // The first selected object stays where it is; the others follow it.
        TemplateEditor editor(sample());
        editor.align({{1, 0}, {1, 1}}, alignment);
        QCOMPARE(editor.report().bands[1].objects[0].rectMm, QRectF(0, 0, 20, 5));
        QCOMPARE(editor.report().bands[1].objects[1].rectMm, second);
    }

    void pageGeometryAndHits()
    {
        const ReportTemplate t = sample();
        const DesignLayout layout(t);
        // An A4 page is 210 mm wide, minus 10 mm margins each side, giving 190. Band 0 starts at
        // the top margin and band 1 at 10 + 20 = 30. B's band position (30, 2) becomes page
        // position (40, 32).
        QCOMPARE(layout.bandRect(0), QRectF(10, 10, 190, 20));
        QCOMPARE(layout.bandRect(1), QRectF(10, 30, 190, 10));
        QCOMPARE(layout.objectRect({1, 1}), QRectF(40, 32, 10, 6));
        QCOMPARE(layout.objectAt(QPointF(45, 35)), (ObjectRef{1, 1}));
        QCOMPARE(layout.objectAt(QPointF(150, 35)), ObjectRef{});
        QCOMPARE(layout.bandAt(QPointF(150, 35)), 1);
        // y 30.3 lies within 0.5 of y 30, the bottom edge of band 0.
        QCOMPARE(layout.bandEdgeAt(QPointF(150, 30.3), 0.5), 0);
        // A (x 10 to 30) and B (x 40 to 50) lie within x 5 to 55. C starts at 70.
        QCOMPARE(layout.objectsIn(QRectF(5, 29, 50, 12)), (QList<ObjectRef>{{1, 0}, {1, 1}}));
        // Four text items: the header text and the three data texts.
        QCOMPARE(layout.page().items.size(), 4);
        QCOMPARE(layout.page().items.at(2).rectMm, QRectF(40, 32, 10, 6));
        QCOMPARE(layout.page().items.at(1).text, u"[A]"_s); // shown without dataset names and formats
        ReportTemplate formatted = t;
        formatted.bands[0].objects[0].text = u"[Veri.A|tutar] ₺ [Toplam(Veri.B)|2] [Sayfa]"_s;
        // Dataset prefixes and |formats are dropped even inside a Toplam(...) sum, and [Sayfa] is
        // left as it is.
        QCOMPARE(DesignLayout(formatted).page().items.at(0).text, u"[A] ₺ [Toplam(B)] [Sayfa]"_s);

        // A label template: the data band is the first label; the other cells are where copies go.
        ReportTemplate labels = t;
        // Three columns by two rows of 70 × 37 mm labels, offset 0.5 mm down. Copies fill the five
        // other cells; the last is column 2 at x 140, row 1 at y 37.
        labels.labels = {3, 2, QSizeF(70, 37), QPointF(0, 0.5), QSizeF(0, 0), 0};
        const DesignLayout labelLayout(labels);
        QCOMPARE(labelLayout.bandRect(1), QRectF(0, 0.5, 70, 10));
        QCOMPARE(labelLayout.otherLabelCells().size(), 5);
        QCOMPARE(labelLayout.otherLabelCells().last(), QPointF(140, 37));
        // The page header sits below the grid: two rows of 37 plus the 0.5 offset.
        QCOMPARE(labelLayout.bandRect(0).top(), 74.5);
    }

    // Names at their bands' tops; a thin band's name pushed below the one above, never overlapping.
    void bandNamesStackWhereBandsAreThin()
    {
        ReportTemplate t = sample();
        t.bands.append(band(BandKind::Summary, 30, {}));
        const QList<QRectF> bands{QRectF(100, 50, 400, 60), QRectF(100, 110, 400, 8), QRectF(100, 118, 400, 90)};
        // Names go at x 20 in boxes 70 wide, with 12 per text line.
        const QList<BandName> names = BandNameColumn::place(t, bands, 20, 70, 12);
        QCOMPARE(names.size(), 3);
        QCOMPARE(names.at(0).lines, QStringList{u"Sayfa Başlığı"_s});
        QCOMPARE(names.at(0).rect, QRectF(20, 50, 70, 12));
        QCOMPARE(names.at(1).lines, (QStringList{u"Veri"_s, u"Veri"_s}));
        // Two lines make the data band's name 24 tall, ending at 134, past its 8-tall band.
        QCOMPARE(names.at(1).rect, QRectF(20, 110, 70, 24));
        QCOMPARE(names.at(2).rect.top(), 135.0); // below the data band's two lines, not at 118
        // widthFor measures each name with the given function and adds padding on both sides, so
        // here the longest name, "Sayfa Başlığı", sets the width.
        QCOMPARE(BandNameColumn::widthFor(t, [](const QString& text) { return 5.0 * text.size(); }),
                 5.0 * u"Sayfa Başlığı"_s.size() + 2 * BandNameColumn::kPaddingPx);
    }

    void paneWidths_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<PaneWidths>("expected");
        // Field list 200 wide, property pane 300 (220 with its long rows wrapped), page at least 360.
        QTest::newRow("all beside the page") << 1200 << PaneWidths{false, 200, 300};
        QTest::newRow("properties wrapped") << 820 << PaneWidths{false, 200, 260};
        // All beside the page needs 200 + 300 + 360 = 860. At 820 the property pane gets 820 - 200
        // - 360 = 260. At 700 even 220 leaves the page only 280, so the panes share one tab area
        // of width 300. At 640 the page's 360 leaves 280. At 500 the 140 left is raised to 220.
        QTest::newRow("tabs, as wide as needed") << 700 << PaneWidths{true, 300, 300};
        QTest::newRow("tabs, the page keeps its minimum") << 640 << PaneWidths{true, 280, 280};
        QTest::newRow("tabs, never below the pane's minimum") << 500 << PaneWidths{true, 220, 220};
    }

    void paneWidths()
    {
        QFETCH(int, window);
        QFETCH(PaneWidths, expected);
        QCOMPARE(DesignerPanes::share(window, 200, 300, 220), expected);
    }

    void rulerNumbers_data()
    {
        QTest::addColumn<double>("pixelsPerCm");
        QTest::addColumn<int>("step");
        // With labels 14 px wide, the step is the smallest of 1, 2, 5 and 10 cm whose spacing
        // reaches 14 px. At 13 px, 2 gives 26. At 5 px, 2 gives only 10 but 5 gives 25. At 2 px,
        // 10 gives 20.
        QTest::newRow("every centimetre") << 38.0 << 1;
        QTest::newRow("just wide enough") << 14.0 << 1;
        QTest::newRow("every second") << 13.0 << 2;
        QTest::newRow("every fifth") << 5.0 << 5;
        QTest::newRow("every tenth") << 2.0 << 10;
    }

    void rulerNumbers()
    {
        QFETCH(double, pixelsPerCm);
        QFETCH(int, step);
        QCOMPARE(design::rulerLabelStepCm(pixelsPerCm, 14), step);
    }

    void clipboardCarriesObjectsWhole()
    {
        ReportObject image = testsupport::object(ObjectKind::Image, QRectF(1, 2, 3, 4));
        image.image = QImage(8, 8, QImage::Format_RGB32);
        image.image.fill(Qt::red);
        ReportObject barcode =
            testsupport::object(ObjectKind::Barcode, QRectF(5, 5, 40, 15), u"[frStokDB1.STKBARKOD]"_s);
        barcode.barcodeKind = BarcodeKind::Code128;
        const QList<ReportObject> objects{sample().bands[1].objects[1], image, barcode};
        // The bytes round trip must return text and barcode objects equal to the originals. The
        // image is checked by a pixel's colour.
        const QList<ReportObject> pasted = ObjectClipboard::fromBytes(ObjectClipboard::toBytes(objects));
        QCOMPARE(pasted.size(), 3);
        QCOMPARE(pasted.at(0), objects.at(0));
        QCOMPARE(pasted.at(2), objects.at(2));
        QCOMPARE(pasted.at(1).image.pixelColor(3, 3), QColor(Qt::red));
        // Bytes that are not clipboard data give an empty list.
        QVERIFY(ObjectClipboard::fromBytes("düz metin").isEmpty());
    }

    void fieldFormatsInTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // The format goes after a | in each field with a dataset dot, replacing an existing one.
        // An empty format removes it. [Sayfa] and plain text stay as they are.
        QTest::newRow("adds") << u"[frStokDB1.FIYAT1] ₺"_s << u"tutar"_s << u"[frStokDB1.FIYAT1|tutar] ₺"_s;
        QTest::newRow("replaces") << u"[frFatura1.FATFISTAR|2]"_s << u"tarih"_s << u"[frFatura1.FATFISTAR|tarih]"_s;
        QTest::newRow("removes") << u"A [X.B|tutar] [Sayfa]"_s << u""_s << u"A [X.B] [Sayfa]"_s;
        QTest::newRow("sums too") << u"[Toplam(X.B)]"_s << u"2"_s << u"[Toplam(X.B)|2]"_s;
        QTest::newRow("no fields") << u"Metin"_s << u"tutar"_s << u"Metin"_s;
    }

    void fieldFormatsInTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(FieldFormat::withFormat(text, format), expected);
        // formatOf reads the format back from the result. A text whose fields have no dataset dot
        // yields an empty string.
        if (expected.contains(u'['))
            QCOMPARE(FieldFormat::formatOf(expected), expected.contains(u'.') ? format : QString());
    }

    void savedTemplateReadsBackTheSame()
    {
        // Starts from a template that has already been through bytes once. The further edits must
        // also survive a second round trip.
        TemplateEditor editor(TemplateFile::fromBytes(TemplateFile::toBytes(sample()), u"x.frf"_s));
        editor.setBandHeight(1, 12.5);
        editor.editObjects({{1, 2}}, u"Biçim"_s, [](ReportObject& o) {
            o.font.bold = true;
            o.frame = Frame::box(0.3);
            o.alignment = Qt::AlignRight | Qt::AlignBottom;
            o.canGrow = true;
        });
        editor.addObject(1, testsupport::object(ObjectKind::Line, QRectF(0, 9, 190, 0)));
        const ReportTemplate edited = editor.report();
        QCOMPARE(TemplateFile::fromBytes(TemplateFile::toBytes(edited), u"x.frf"_s), edited);
    }
};

QTEST_MAIN(TestTemplateEditor)
#include "tst_templateeditor.moc"
