/*
 * Wires one TemplateEditor to a DesignCanvas, a FieldList and a PropertyPane inside a main window,
 * with menus and toolbars whose commands each change the editor and then call refresh. Every
 * command goes through the editor, so each change is one undo step, and canvas selections are kept
 * as ObjectRef pairs of band and object index. After a change that replaces or reshapes the
 * template (open, undo, redo, page setup, band removal) templateChanged is called on the canvas
 * before refresh. The path m_path and the editor's saved mark decide the title, Save versus Save
 * As, and the unsaved-changes question on open and close.
 */
#include "report/gui/ReportDesigner.h"

#include "report/DesignerPanes.h"
#include "report/ObjectClipboard.h"
#include "report/ReportDatasets.h"
#include "report/TemplateFile.h"
#include "report/gui/DesignCanvas.h"
#include "report/gui/FieldList.h"
#include "report/gui/PageDialog.h"
#include "report/gui/PrintCommands.h"
#include "report/gui/PropertyPane.h"
#include "report/gui/ReportPreview.h"
#include "widgets/BusyCursor.h"
#include "widgets/ErrorHandler.h"
#include "widgets/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QImageReader>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace report::gui {

namespace {

// Builds an object of the given kind at a rectangle in millimetres, leaving every other property
// at its default.
ReportObject newObject(ObjectKind kind, QRectF rect, const QString& text = {})
{
    ReportObject object;
    object.kind = kind;
    object.rectMm = rect;
    object.text = text;
    return object;
}

} // namespace

ReportDesigner* ReportDesigner::designLabels(QWidget* parent, const SampleData& samples)
{
    // The dialog title is the only thing that sets label design apart from opening any chosen
    // file.
    return designChosenFile(parent, u"Etiket Dosyası Seç"_s, samples);
}

ReportDesigner* ReportDesigner::designChosenFile(QWidget* parent, const QString& title, const SampleData& samples)
{
    // Cancelling the dialog gives an empty path, so no window is created and nullptr is returned.
    const QString path =
        widgets::MessageBox::openFileName(parent, title, QDir::currentPath(), ReportPreview::templateFilter());
    if (path.isEmpty())
        return nullptr;
    auto* designer = new ReportDesigner(parent, samples);
    // openFile throws for a file that is not a template; the unshown window is deleted here and
    // the error passed on to the caller.
    try {
        designer->openFile(path);
    } catch (...) {
        delete designer;
        throw;
    }
    designer->show();
    return designer;
}

ReportDesigner* ReportDesigner::designInvoice(QWidget* parent, const SampleData& samples)
{
    // With an existing file it is opened; otherwise a new template is started under that path, so
    // the first Save writes to it without asking for a name.
    const QString path = invoiceTemplatePath();
    auto* designer = new ReportDesigner(parent, samples);
    try {
        if (QFileInfo::exists(path))
            designer->openFile(path);
        else
            designer->startNew(newInvoiceTemplate(), path);
    } catch (...) {
        delete designer;
        throw;
    }
    designer->show();
    return designer;
}

// Three bands: a 40 mm title with the heading and two bound fields, a 6 mm master data band bound
// to kInvoiceLineDataset with one line field, and a 12 mm summary with the total.
ReportTemplate ReportDesigner::newInvoiceTemplate()
{
    ReportTemplate report;
    report.title = u"Fatura"_s;
    Band title;
    title.kind = BandKind::ReportTitle;
    title.heightMm = 40;
    ReportObject heading = newObject(ObjectKind::Text, QRectF(0, 0, 90, 10), u"FATURA"_s);
    heading.font.pointSize = 16;
    heading.font.bold = true;
    title.objects.append(heading);
    title.objects.append(newObject(ObjectKind::Text, QRectF(0, 14, 120, 6), u"[frFatura1.FATFISCARUNVAN]"_s));
    title.objects.append(newObject(ObjectKind::Text, QRectF(140, 14, 50, 6), u"[frFatura1.FATFISEVRAKNO1]"_s));
    Band lines;
    lines.kind = BandKind::MasterData;
    lines.heightMm = 6;
    lines.dataset = kInvoiceLineDataset;
    lines.objects.append(newObject(ObjectKind::Text, QRectF(0, 0, 120, 6), u"[frFaturaHar1.FATHARSTKCINS]"_s));
    Band summary;
    summary.kind = BandKind::Summary;
    summary.heightMm = 12;
    // The total is right aligned so its end stays at the band's right edge at 190 mm (130 + 60).
    ReportObject total = newObject(ObjectKind::Text, QRectF(130, 2, 60, 6), u"[frFatura1.FATFISGENTOPLAM|tutar] ₺"_s);
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    total.font.bold = true;
    summary.objects.append(total);
    report.bands = {title, lines, summary};
    return report;
}

// The order matters: the canvas needs m_editor, connections need the docks from buildDocks, and
// refresh needs the undo and redo actions made in buildMenus.
ReportDesigner::ReportDesigner(QWidget* parent, SampleData samples)
    : QMainWindow(parent, Qt::Window), m_samples(std::move(samples))
{
    setObjectName(u"ReportDesigner"_s);
    // The window deletes itself when closed, so the static design functions hand out a pointer the
    // caller does not own.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1200, 800);
    m_canvas = new DesignCanvas(m_editor);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(u"designScroll"_s);
    m_scroll->setWidget(m_canvas);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    setCentralWidget(m_scroll);
    buildDocks();
    buildMenus();
    statusBar()->setObjectName(u"statusBar"_s);
    connect(m_canvas, &DesignCanvas::selectionChanged, this, &ReportDesigner::showSelection);
    connect(m_canvas, &DesignCanvas::edited, this, &ReportDesigner::refresh);
    connect(m_canvas, &DesignCanvas::fieldDropped, this, &ReportDesigner::addFieldAt);
    connect(m_properties, &PropertyPane::edited, this, &ReportDesigner::refresh);
    connect(m_fields, &FieldList::fieldActivated, this, &ReportDesigner::addField);
    // Without sample rows (no connection) the designer still opens, with the error shown.
    widgets::ErrorHandler::guarded(this, [this] {
        if (m_samples)
            m_fields->setData(m_samples());
    });
    // The property pane's dataset list comes from the field list, so it is empty when the sample
    // rows could not be read.
    m_properties->setDatasets(m_fields->datasets());
    refresh();
}

// The field list goes on the left and the properties on the right; both docks can be moved but not
// closed or floated, since only DockWidgetMovable is set.
void ReportDesigner::buildDocks()
{
    m_fields = new FieldList;
    auto* fieldDock = m_fieldDock = new QDockWidget(u"Alan Listesi"_s, this);
    fieldDock->setObjectName(u"fieldDock"_s);
    fieldDock->setFeatures(QDockWidget::DockWidgetMovable);
    fieldDock->setWidget(m_fields);
    addDockWidget(Qt::LeftDockWidgetArea, fieldDock);
    m_properties = new PropertyPane(m_editor);
    auto* propertyDock = m_propertyDock = new QDockWidget(u"Özellikler"_s, this);
    propertyDock->setObjectName(u"propertyDock"_s);
    propertyDock->setFeatures(QDockWidget::DockWidgetMovable);
    // The property pane sits in a resizable scroll area so a short window can still reach its
    // lower editors; placePanes reads this scroll area back from the dock.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"propertyScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_properties);
    propertyDock->setWidget(scroll);
    addDockWidget(Qt::RightDockWidgetArea, propertyDock);
    setTabPosition(Qt::RightDockWidgetArea, QTabWidget::North);
}

// Each command gets an object name, so other code can find it with findChild, and its handler runs
// through widgets::onCommand.
QAction* ReportDesigner::addCommand(QMenu* menu, const QString& name, const QString& text, const QKeySequence& shortcut,
                                    void (ReportDesigner::*handler)())
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    widgets::onCommand(action, &QAction::triggered, this, handler);
    return action;
}

void ReportDesigner::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"Dosya"_s);
    addCommand(file, u"actOpen"_s, u"Aç..."_s, QKeySequence::Open, &ReportDesigner::open);
    addCommand(file, u"actSave"_s, u"Kaydet"_s, QKeySequence::Save, &ReportDesigner::save);
    addCommand(file, u"actSaveAs"_s, u"Farklı Kaydet..."_s, QKeySequence(u"Ctrl+Shift+S"_s), &ReportDesigner::saveAs);
    file->addSeparator();
    addCommand(file, u"actPageSetup"_s, u"Sayfa Ayarları..."_s, {}, &ReportDesigner::pageSetup);
    addCommand(file, u"actPreview"_s, u"Önizle"_s, QKeySequence(u"F5"_s), &ReportDesigner::preview);
    file->addSeparator();
    QAction* close = file->addAction(u"Kapat"_s);
    close->setObjectName(u"actClose"_s);
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(u"Düzen"_s);
    m_undo = addCommand(edit, u"actUndo"_s, u"Geri Al"_s, QKeySequence::Undo, &ReportDesigner::undo);
    m_redo = addCommand(edit, u"actRedo"_s, u"Yinele"_s, QKeySequence::Redo, &ReportDesigner::redo);
    edit->addSeparator();
    addCommand(edit, u"actCut"_s, u"Kes"_s, QKeySequence::Cut, &ReportDesigner::cut);
    addCommand(edit, u"actCopy"_s, u"Kopyala"_s, QKeySequence::Copy, &ReportDesigner::copy);
    addCommand(edit, u"actPaste"_s, u"Yapıştır"_s, QKeySequence::Paste, &ReportDesigner::paste);
    addCommand(edit, u"actDelete"_s, u"Sil"_s, QKeySequence::Delete, &ReportDesigner::removeSelection);
    addCommand(edit, u"actSelectAll"_s, u"Tümünü Seç"_s, QKeySequence::SelectAll, &ReportDesigner::selectAll);
    edit->addSeparator();
    addCommand(edit, u"actFront"_s, u"Öne Getir"_s, QKeySequence(u"Ctrl+]"_s), &ReportDesigner::bringToFront);
    addCommand(edit, u"actBack"_s, u"Arkaya Gönder"_s, QKeySequence(u"Ctrl+["_s), &ReportDesigner::sendToBack);
    QMenu* alignMenu = edit->addMenu(u"Hizala"_s);
    // Each alignment becomes an entry named actAlign followed by its index in this list, so
    // reordering the list renames the actions.
    const QList<QPair<QString, design::Alignment>> alignments{{u"Sola"_s, design::Alignment::Left},
                                                              {u"Sağa"_s, design::Alignment::Right},
                                                              {u"Üste"_s, design::Alignment::Top},
                                                              {u"Alta"_s, design::Alignment::Bottom},
                                                              {u"Aynı genişlik"_s, design::Alignment::SameWidth},
                                                              {u"Aynı yükseklik"_s, design::Alignment::SameHeight}};
    for (qsizetype i = 0; i < alignments.size(); ++i) {
        QAction* action = alignMenu->addAction(alignments.at(i).first);
        action->setObjectName(u"actAlign%1"_s.arg(i));
        const design::Alignment alignment = alignments.at(i).second;
        // These lambdas do not go through addCommand, so errors from align are caught here by
        // ErrorHandler::guarded instead.
        connect(action, &QAction::triggered, this,
                [this, alignment] { widgets::ErrorHandler::guarded(this, [&] { align(alignment); }); });
    }

    QMenu* insert = menuBar()->addMenu(u"Ekle"_s);
    auto* tools = addToolBar(u"Nesneler"_s);
    tools->setObjectName(u"objectToolBar"_s);
    tools->setMovable(false);
    const QList<std::tuple<QString, QString, void (ReportDesigner::*)()>> objects{
        {u"actAddText"_s, u"Metin"_s, &ReportDesigner::addText},
        {u"actAddField"_s, u"Alan"_s, &ReportDesigner::addField},
        {u"actAddLine"_s, u"Çizgi"_s, &ReportDesigner::addLine},
        {u"actAddRectangle"_s, u"Dikdörtgen"_s, &ReportDesigner::addRectangle},
        {u"actAddImage"_s, u"Resim..."_s, &ReportDesigner::addImage},
        {u"actAddBarcode"_s, u"Barkod"_s, &ReportDesigner::addBarcode},
        {u"actAddCheckBox"_s, u"Onay Kutusu"_s, &ReportDesigner::addCheckBox}};
    // Each insert command is both in the Ekle menu and on the object toolbar as the same QAction.
    for (const auto& [name, text, handler] : objects)
        tools->addAction(addCommand(insert, name, text, {}, handler));

    QMenu* bands = menuBar()->addMenu(u"Bant"_s);
    QMenu* addBand = bands->addMenu(u"Bant Ekle"_s);
    // One entry for every band kind whose value lies from ReportTitle to PageFooter; the new band
    // becomes the current one so objects added next go into it.
    for (int kind = int(BandKind::ReportTitle); kind <= int(BandKind::PageFooter); ++kind) {
        QAction* action = addBand->addAction(bandKindName(BandKind(kind)));
        action->setObjectName(u"actAddBand%1"_s.arg(kind));
        connect(action, &QAction::triggered, this, [this, kind] {
            m_canvas->setCurrentBand(m_editor.addBand(BandKind(kind)));
            refresh();
        });
    }
    addCommand(bands, u"actRemoveBand"_s, u"Bandı Sil"_s, {}, &ReportDesigner::removeBand);

    QMenu* view = menuBar()->addMenu(u"Görünüm"_s);
    addCommand(view, u"actZoomIn"_s, u"Yakınlaştır"_s, QKeySequence::ZoomIn, &ReportDesigner::zoomIn);
    addCommand(view, u"actZoomOut"_s, u"Uzaklaştır"_s, QKeySequence::ZoomOut, &ReportDesigner::zoomOut);
    addCommand(view, u"actZoomActual"_s, u"Gerçek Boyut"_s, QKeySequence(u"Ctrl+0"_s), &ReportDesigner::zoomActual);
    addCommand(view, u"actZoomWidth"_s, u"Sayfa Genişliği"_s, QKeySequence(u"Ctrl+1"_s),
               &ReportDesigner::zoomPageWidth);
    tools->addSeparator();
    // These actions were made earlier by addCommand; findChild finds them by the object names
    // given there, so the names must match.
    for (const char* name : {"actPreview", "actPageSetup", "actUndo", "actRedo"})
        tools->addAction(findChild<QAction*>(QString::fromLatin1(name)));
}

void ReportDesigner::openFile(const QString& path)
{
    // Loading happens before anything else is touched, so a file that fails to load leaves the
    // designer unchanged.
    ReportTemplate report = TemplateFile::load(path);
    m_editor.reset(std::move(report));
    m_path = path;
    m_canvas->setSelection({});
    // The current band is cleared because band indices of the previous template mean nothing in
    // the loaded one.
    m_canvas->setCurrentBand(-1);
    m_canvas->templateChanged();
    refresh();
}

void ReportDesigner::startNew(const ReportTemplate& report, const QString& path)
{
    // The template is copied into the editor; the path is set so trySave writes there directly.
    m_editor.reset(report, false);
    m_path = path;
    m_canvas->setSelection({});
    m_canvas->templateChanged();
    refresh();
}

void ReportDesigner::open()
{
    // If the operator cancels the unsaved-changes question, the open dialog is not shown.
    if (!settleUnsaved())
        return;
    const QString path =
        widgets::MessageBox::openFileName(this, u"Şablon Aç"_s, QDir::currentPath(), ReportPreview::templateFilter());
    if (!path.isEmpty())
        openFile(path);
}

void ReportDesigner::save()
{
    trySave();
}

void ReportDesigner::saveAs()
{
    trySaveAs();
}

bool ReportDesigner::trySave()
{
    // Without a path yet, saving always asks for one.
    return m_path.isEmpty() ? trySaveAs() : saveTo(m_path);
}

bool ReportDesigner::trySaveAs()
{
    const QString path = widgets::MessageBox::saveFileName(this, u"Farklı Kaydet"_s, QDir::currentPath(),
                                                           ReportPreview::templateFilter(), u"frf"_s);
    // An empty path means the dialog was cancelled: false, and nothing is written.
    return !path.isEmpty() && saveTo(path);
}

bool ReportDesigner::saveTo(const QString& path)
{
    const widgets::BusyCursor busy;
    // If TemplateFile::save throws, the path and the saved mark below are left as they were and
    // the template stays modified.
    TemplateFile::save(m_editor.report(), path);
    m_path = path;
    m_editor.markSaved();
    refresh();
    // The message stays for 5000 ms, that is five seconds.
    statusBar()->showMessage(u"'%1' kaydedildi."_s.arg(QFileInfo(path).fileName()), 5000);
    return true;
}

bool ReportDesigner::settleUnsaved()
{
    if (!m_editor.isModified())
        return true;
    const QString name = m_path.isEmpty() ? u"Şablon"_s : QFileInfo(m_path).fileName();
    switch (widgets::MessageBox::choose(this, u"'%1' değişti. Kaydedilsin mi?"_s.arg(name))) {
    // A save that throws is reported by ErrorHandler::guarded and leaves saved false, so the
    // caller treats it like a cancel and keeps the window open.
    case widgets::MessageBox::Choice::Yes: {
        bool saved = false;
        widgets::ErrorHandler::guarded(this, [&] { saved = trySave(); });
        return saved;
    }
    case widgets::MessageBox::Choice::No:
        return true;
    case widgets::MessageBox::Choice::Cancel:
        break;
    }
    // Reached only for Cancel: the pending open or close is abandoned.
    return false;
}

void ReportDesigner::closeEvent(QCloseEvent* event)
{
    // Closing is refused while unsaved changes are neither saved nor discarded.
    if (settleUnsaved())
        event->accept();
    else
        event->ignore();
}

void ReportDesigner::preview()
{
    const widgets::BusyCursor busy;
    // Without a sample source the preview lays out the template with empty ReportData.
    ReportPreview::showReport(this, m_editor.report(), m_samples ? m_samples() : ReportData());
}

void ReportDesigner::pageSetup()
{
    PageDialog dialog(m_editor.report(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PageSetup page = dialog.page();
    const LabelGrid labels = dialog.labels();
    // Page size and label grid change together as one undo step.
    m_editor.change(u"Sayfa ayarları"_s, [&](ReportTemplate& t) {
        t.page = page;
        t.labels = labels;
    });
    m_canvas->templateChanged();
    refresh();
}

void ReportDesigner::undo()
{
    m_editor.undo();
    m_canvas->templateChanged();
    refresh();
}

void ReportDesigner::redo()
{
    m_editor.redo();
    m_canvas->templateChanged();
    refresh();
}

void ReportDesigner::copy()
{
    QList<ReportObject> objects;
    // Each selected object is copied by value in selection order; with nothing selected the
    // clipboard is left as it was.
    for (ObjectRef ref : m_canvas->selection())
        objects.append(*m_editor.object(ref));
    if (objects.isEmpty())
        return;
    auto* mime = new QMimeData;
    mime->setData(ObjectClipboard::kMimeType, ObjectClipboard::toBytes(objects));
    // QClipboard takes ownership of the QMimeData passed to setMimeData.
    QApplication::clipboard()->setMimeData(mime);
}

void ReportDesigner::cut()
{
    copy();
    removeSelection();
}

void ReportDesigner::paste()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Clipboard contents in any other format are ignored.
    if (!mime || !mime->hasFormat(ObjectClipboard::kMimeType))
        return;
    QList<ReportObject> objects = ObjectClipboard::fromBytes(mime->data(ObjectClipboard::kMimeType));
    // Pasted a little aside, so the copy is seen over its original.
    for (ReportObject& object : objects)
        object.rectMm.translate(2, 2);
    // Pasted objects go into the current band, and the references returned for them become the
    // selection.
    m_canvas->setSelection(m_editor.addObjects(m_canvas->currentBand(), objects));
    refresh();
}

void ReportDesigner::removeSelection()
{
    m_editor.removeObjects(m_canvas->selection());
    // The selection is cleared because its references point at objects that no longer exist.
    m_canvas->setSelection({});
    refresh();
}

void ReportDesigner::selectAll()
{
    QList<ObjectRef> all;
    const QList<Band>& bands = m_editor.report().bands;
    // One ObjectRef {band, object} for every object of every band.
    for (int b = 0; b < bands.size(); ++b) {
        for (int o = 0; o < bands.at(b).objects.size(); ++o)
            all.append({b, o});
    }
    m_canvas->setSelection(all);
}

void ReportDesigner::bringToFront()
{
    // Reordering changes object indices, so the editor returns the moved objects' new references
    // to select.
    m_canvas->setSelection(m_editor.bringToFront(m_canvas->selection()));
    refresh();
}

void ReportDesigner::sendToBack()
{
    m_canvas->setSelection(m_editor.sendToBack(m_canvas->selection()));
    refresh();
}

void ReportDesigner::align(design::Alignment alignment)
{
    m_editor.align(m_canvas->selection(), alignment);
    refresh();
}

// The current band's own dataset when it has one, else the first dataset of the field list, else
// an empty string.
QString ReportDesigner::dataBandDataset() const
{
    const int band = m_canvas->currentBand();
    if (band >= 0 && !m_editor.report().bands.at(band).dataset.isEmpty())
        return m_editor.report().bands.at(band).dataset;
    const QStringList datasets = m_fields->datasets();
    return datasets.isEmpty() ? QString() : datasets.first();
}

void ReportDesigner::addObject(ReportObject object)
{
    const int band = m_canvas->currentBand();
    // Objects always go into the current band; with none chosen the operator is told to add a band
    // first.
    if (band < 0) {
        widgets::MessageBox::warning(this, u"Önce bir bant ekleyin."_s);
        return;
    }
    const ObjectRef added = m_editor.addObject(band, object);
    m_canvas->setSelection({added});
    refresh();
}

void ReportDesigner::addText()
{
    addObject(newObject(ObjectKind::Text, QRectF(2, 1, 40, 6), u"Metin"_s));
}

void ReportDesigner::addField()
{
    QString field = m_fields->currentField();
    // With no field chosen in the list nothing is added; the message points to dragging a field
    // onto the page instead.
    if (field.isEmpty()) {
        widgets::MessageBox::information(this, u"Alan listesinden bir alan seçin ya da sayfaya sürükleyin."_s);
        return;
    }
    addObject(newObject(ObjectKind::Text, QRectF(2, 1, 40, 6), field));
}

// A field dropped on the canvas lands at the drop point in the band it was dropped on, which also
// becomes the current band.
void ReportDesigner::addFieldAt(int band, QPointF pointMm, const QString& field)
{
    m_canvas->setCurrentBand(band);
    const ObjectRef added =
        m_editor.addObject(band, newObject(ObjectKind::Text, QRectF(pointMm, QSizeF(40, 6)), field));
    m_canvas->setSelection({added});
    refresh();
}

void ReportDesigner::addLine()
{
    // A line is a rectangle of zero height: 40 mm across at 2 mm, 1 mm.
    addObject(newObject(ObjectKind::Line, QRectF(2, 1, 40, 0)));
}

void ReportDesigner::addRectangle()
{
    ReportObject rectangle = newObject(ObjectKind::Rectangle, QRectF(2, 1, 30, 15));
    // Rectangles start with a full box frame so they are visible at once.
    rectangle.frame = Frame::box();
    addObject(rectangle);
}

void ReportDesigner::addImage()
{
    const QString path = widgets::MessageBox::openFileName(this, u"Resim Seç"_s, QDir::currentPath(),
                                                           u"Resimler (*.png *.jpg *.jpeg *.bmp)"_s);
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // read returns a null image on failure; reader.errorString then tells why.
    const QImage image = reader.read();
    if (image.isNull()) {
        widgets::MessageBox::warning(
            this, u"'%1' resmi okunamadı: %2"_s.arg(QFileInfo(path).fileName(), reader.errorString()));
        return;
    }
    // The image is 30 mm wide and keeps its aspect ratio: a 600 × 400 pixel image gets 30 × 400 /
    // 600 = 20 mm height; width is not zero here because the image is not null.
    ReportObject object = newObject(ObjectKind::Image, QRectF(2, 1, 30, 30.0 * image.height() / image.width()));
    object.image = image;
    addObject(object);
}

void ReportDesigner::addBarcode()
{
    const QString dataset = dataBandDataset();
    // In a band bound to kStockDataset the barcode starts bound to the stock barcode field;
    // elsewhere its text starts empty.
    ReportObject barcode = newObject(ObjectKind::Barcode, QRectF(2, 1, 46, 15),
                                     dataset == kStockDataset ? u"[frStokDB1.STKBARKOD]"_s : QString());
    addObject(barcode);
}

void ReportDesigner::addCheckBox()
{
    // The check box takes the field chosen in the field list, or an empty text when none is.
    ReportObject box = newObject(ObjectKind::CheckBox, QRectF(2, 1, 4, 4), m_fields->currentField());
    box.frame = Frame::box();
    addObject(box);
}

void ReportDesigner::removeBand()
{
    const int band = m_canvas->currentBand();
    // Without a current band there is nothing to remove.
    if (band < 0)
        return;
    m_editor.removeBand(band);
    m_canvas->setSelection({});
    // Selection and current band are cleared, since their indices may refer to the removed band or
    // to bands that moved up.
    m_canvas->setCurrentBand(-1);
    m_canvas->templateChanged();
    refresh();
}

void ReportDesigner::zoomIn()
{
    // Each step multiplies or divides by 1.25, so one zoom in followed by one zoom out returns to
    // the same zoom.
    m_canvas->setZoom(m_canvas->zoom() * 1.25);
}

void ReportDesigner::zoomOut()
{
    m_canvas->setZoom(m_canvas->zoom() / 1.25);
}

void ReportDesigner::zoomActual()
{
    m_canvas->setZoom(1.0);
}

void ReportDesigner::zoomPageWidth()
{
    // Page width in pixels at the current zoom, measured between the page's left and right edges
    // through the canvas's own mapping.
    const double width =
        m_canvas->toPixels({m_editor.report().page.orientedSizeMm().width(), 0}).x() - m_canvas->toPixels({0, 0}).x();
    // Room is the viewport width less the page's left offset and a 16 pixel margin.
    const double room = m_scroll->viewport()->width() - (m_canvas->toPixels({0, 0}).x() + 16);
    // The zoom is scaled by room / width: at zoom 1.0 with an 800 pixel page and 600 pixels of
    // room, the new zoom is 0.75; a viewport with 100 pixels of room or less leaves the zoom as it
    // is.
    if (width > 0 && room > 100)
        m_canvas->setZoom(m_canvas->zoom() * room / width);
}

void ReportDesigner::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The whole width of the page at first; the operator zooms from there.
    if (!m_shown) {
        m_shown = true;
        placePanes();
        // Queued, so it runs after the show event returns and the viewport has its shown width.
        QMetaObject::invokeMethod(this, &ReportDesigner::zoomPageWidth, Qt::QueuedConnection);
    }
}

// The panes as wide as their names and editors need, however large the fonts, beside the page or,
// on a narrow window, as tabs of one column.
void ReportDesigner::placePanes()
{
    auto* scroll = static_cast<QScrollArea*>(m_propertyDock->widget());
    // Room the scroll area needs besides its contents: a vertical scroll bar, its frame on both
    // sides and 2 more pixels.
    const int chrome = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * scroll->frameWidth() + 2;
    const int propertiesMinimum = m_properties->minimumSizeHint().width() + chrome;
    scroll->setMinimumWidth(propertiesMinimum);
    // DesignerPanes::share splits the window width between the field list's names and the
    // properties, or says the panes must be tabbed.
    const PaneWidths widths = DesignerPanes::share(width(), m_fields->wholeNamesWidth(),
                                                   m_properties->sizeHint().width() + chrome, propertiesMinimum);
    if (widths.tabbed) {
        // The field dock is moved to the right first, since tabifyDockWidget joins docks of one
        // area.
        addDockWidget(Qt::RightDockWidgetArea, m_fieldDock);
        tabifyDockWidget(m_propertyDock, m_fieldDock);
        // The properties tab is the one shown first.
        m_propertyDock->raise();
        // The tabs name the panes: their title bars would only take height from them.
        for (QDockWidget* dock : {m_fieldDock, m_propertyDock})
            dock->setTitleBarWidget(new QWidget(dock));
        resizeDocks({m_propertyDock}, {widths.properties}, Qt::Horizontal);
    } else {
        resizeDocks({m_fieldDock, m_propertyDock}, {widths.fields, widths.properties}, Qt::Horizontal);
    }
}

void ReportDesigner::showSelection()
{
    m_properties->show(m_canvas->selection(), m_canvas->currentBand());
}

void ReportDesigner::refresh()
{
    // The [*] in the title is where Qt shows its modified mark while setWindowModified is true.
    const QString name = m_path.isEmpty() ? u"Yeni şablon"_s : QFileInfo(m_path).fileName();
    setWindowTitle(u"Rapor Tasarımı - %1[*]"_s.arg(name));
    setWindowModified(m_editor.isModified());
    m_undo->setEnabled(m_editor.canUndo());
    m_redo->setEnabled(m_editor.canRedo());
    // The undo and redo texts carry the name of the step they would undo or redo.
    m_undo->setText(m_editor.canUndo() ? u"Geri Al: %1"_s.arg(m_editor.undoName()) : u"Geri Al"_s);
    m_redo->setText(m_editor.canRedo() ? u"Yinele: %1"_s.arg(m_editor.redoName()) : u"Yinele"_s);
    m_canvas->update();
    // The property pane is refilled so it shows values changed by the last step.
    showSelection();
}

} // namespace report::gui
