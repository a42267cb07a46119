#pragma once

#include "report/BandNameColumn.h"
#include "report/DesignGeometry.h"
#include "report/TemplateEditor.h"

#include <QWidget>

namespace report::gui {

// The designer's page: the template drawn by the report painter at a zoom, with rulers in
// millimetres, the margins, a grid, the bands tinted with their names in a column left of the page
// (never over an object; the whole name as a tooltip) and, for labels, the other cells of the grid
// drawn faintly. Objects are selected by click (Shift adds), by a rubber band, moved
// by mouse or arrow keys (Shift+arrow 0.1 mm) and resized by eight handles; a band's height
// changes by dragging its lower edge. Every change goes through the editor; positions snap to
// 0.5 mm.
class DesignCanvas : public QWidget
{
    Q_OBJECT

public:
    DesignCanvas(TemplateEditor& editor, QWidget* parent = nullptr);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    const QList<ObjectRef>& selection() const { return m_selection; }
    void setSelection(const QList<ObjectRef>& selection);
    // The band new objects go into: the band last clicked, else the data band, else the first.
    int currentBand() const;
    void setCurrentBand(int band);

    // Pixels per millimetre at the current zoom.
    double scale() const;
    QPointF toPixels(QPointF mm) const;
    QPointF toMm(QPointF pixels) const;
    QRectF toPixels(const QRectF& mm) const;

    // Called after the editor changed the template from outside (undo, the property pane).
    void templateChanged();

    // The band names as drawn, in pixels.
    QList<BandName> bandNames() const;

signals:
    void selectionChanged();
    // The canvas changed the template.
    void edited();
    // A column of the field list was dropped on a band, at pointMm within the band.
    void fieldDropped(int band, QPointF pointMm, const QString& field);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Drag
    {
        None,
        Move,
        Resize,
        BandHeight,
        Rubber,
    };
    void paintRulers(QPainter& painter) const;
    void paintGrid(QPainter& painter) const;
    void paintBands(QPainter& painter) const;
    void paintBandNames(QPainter& painter) const;
    QFont bandNameFont() const;
    QPointF pageOrigin() const;
    void paintSelection(QPainter& painter) const;
    void updateSize();
    QRectF pageRectPixels() const;
    void moveSelection(QPointF deltaMm);

    TemplateEditor& m_editor;
    double m_zoom = 1.0;
    double m_nameColumnPx = 0;
    QList<ObjectRef> m_selection;
    int m_band = -1;

    Drag m_drag = Drag::None;
    design::Handle m_handle = design::Handle::None;
    QPointF m_pressMm;
    QPointF m_currentMm;
    QList<QRectF> m_pressRects;
    double m_pressBandHeight = 0;
    int m_dragSerial = 0;
};

} // namespace report::gui
