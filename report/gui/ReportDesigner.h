#pragma once

#include "report/ReportData.h"
#include "report/TemplateEditor.h"

#include <QMainWindow>

#include <functional>

class QDockWidget;
class QScrollArea;

namespace report::gui {

class DesignCanvas;
class FieldList;
class PropertyPane;

// The report designer: one template on its page, the field list of the datasets it can bind to,
// the property pane, and the commands to add, arrange, copy and remove objects and bands, undo
// and redo, set up the page, preview with sample rows, open and save. Closing with unsaved
// changes asks first.
class ReportDesigner : public QMainWindow
{
    Q_OBJECT

public:
    // Rows to preview with and whose columns the field list shows.
    using SampleData = std::function<ReportData()>;

    // "Dizaynlar" > "Stok Etiketi": asks for a label template in the working folder and opens it;
    // nullptr when the dialog is cancelled. Throws ReportError for a file that is not a template.
    static ReportDesigner* designLabels(QWidget* parent, const SampleData& samples);
    // The same with a dialog of the given title: "Dosya Aç" of the main window.
    static ReportDesigner* designChosenFile(QWidget* parent, const QString& title, const SampleData& samples);
    // "Dizaynlar" > "Fatura": Fatura.frf from the working folder, or a new invoice template by
    // that name when there is none.
    static ReportDesigner* designInvoice(QWidget* parent, const SampleData& samples);
    // A new, unsaved invoice template.
    static ReportTemplate newInvoiceTemplate();

    ReportDesigner(QWidget* parent, SampleData samples);

    // Throws ReportError for a file that is not a template; the designer is unchanged then.
    void openFile(const QString& path);
    void startNew(const ReportTemplate& report, const QString& path);
    const QString& filePath() const { return m_path; }
    TemplateEditor& editor() { return m_editor; }
    DesignCanvas* canvas() const { return m_canvas; }

public slots:
    void open();
    void save();
    void saveAs();
    void preview();
    void pageSetup();
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void removeSelection();
    void selectAll();
    void bringToFront();
    void sendToBack();
    void addText();
    void addField();
    void addLine();
    void addRectangle();
    void addImage();
    void addBarcode();
    void addCheckBox();
    void removeBand();
    void zoomIn();
    void zoomOut();
    void zoomActual();
    void zoomPageWidth();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildDocks();
    void placePanes();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& text, const QKeySequence& shortcut,
                        void (ReportDesigner::*handler)());
    void addObject(ReportObject object);
    void addFieldAt(int band, QPointF pointMm, const QString& field);
    void align(design::Alignment alignment);
    // Everything shown again after a change: page, properties, title and the commands' state.
    void refresh();
    void showSelection();
    // False when the operator cancelled the save dialog.
    bool trySave();
    bool trySaveAs();
    bool saveTo(const QString& path);
    // True when there is nothing unsaved or the operator saved or discarded it.
    bool settleUnsaved();
    QString dataBandDataset() const;

    SampleData m_samples;
    TemplateEditor m_editor;
    QString m_path;
    DesignCanvas* m_canvas = nullptr;
    QScrollArea* m_scroll = nullptr;
    FieldList* m_fields = nullptr;
    PropertyPane* m_properties = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    bool m_shown = false;
    QDockWidget* m_fieldDock = nullptr;
    QDockWidget* m_propertyDock = nullptr;
};

} // namespace report::gui
