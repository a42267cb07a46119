#pragma once

#include "report/ReportData.h"
#include "report/ReportDocument.h"
#include "report/ReportTemplate.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace report::gui {

// The report's preview: its pages as they will print, with zoom, page navigation, another
// template over the same data (load), saving the template, printing through the system's print
// dialog, finding text, and export to PDF and PNG. Closes on Esc.
class ReportPreview : public QMainWindow
{
    Q_OBJECT

public:
    // Lays the report out (with the busy cursor) and shows it in a new window that deletes itself
    // when closed. Throws ReportError when the template does not fit the data.
    static ReportPreview* showReport(QWidget* parent, const ReportTemplate& report, ReportData sources,
                                     const QString& title = {});

    ReportPreview(QWidget* parent, ReportTemplate report, ReportData sources, QString title);
    ~ReportPreview() override;

    // The file dialogs' filter for templates.
    static QString templateFilter();

    const ReportDocument& document() const { return m_document; }
    const ReportTemplate& reportTemplate() const { return m_template; }
    int currentPage() const;
    // The text items that hold what was last searched for, as (page, item) pairs.
    const QList<QPair<int, int>>& matches() const { return m_matches; }
    int currentMatch() const { return m_currentMatch; }

    // Prints on a printer that is already set up: its page range and copies apply.
    static void printDocument(const ReportDocument& document, QPrinter& printer);

public slots:
    void loadTemplate();
    void saveTemplate();
    void print();
    void exportPdf();
    void exportPng();
    void findNext();
    void showHelp();
    void nextPage();
    void previousPage();
    void zoomIn();
    void zoomOut();
    void wholePage();
    void pageWidth();
    void closePreview();

private:
    void buildToolBar();
    QAction* addAction(QToolBar* bar, const QString& name, const QString& text, const QKeySequence& shortcut,
                       void (ReportPreview::*handler)());
    void layOut();
    void paintPreview(QPrinter* printer);
    void updatePageLabel();
    void findAll(const QString& text);
    QString suggestedFileName(const QString& suffix) const;

    ReportTemplate m_template;
    ReportData m_data;
    QString m_title;
    ReportDocument m_document;
    QPrinter* m_previewPrinter = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QLineEdit* m_findText = nullptr;
    QLabel* m_pageLabel = nullptr;
    QString m_searched;
    QList<QPair<int, int>> m_matches;
    int m_currentMatch = -1;
};

} // namespace report::gui
