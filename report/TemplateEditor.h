#pragma once

#include "report/DesignGeometry.h"
#include "report/ReportTemplate.h"

#include <QList>
#include <QString>

#include <functional>

namespace report {

// An object of the template, by band and place in the band (the drawing order).
struct ObjectRef
{
    int band = -1;
    int object = -1;
    bool operator==(const ObjectRef&) const = default;
};

// Every change the designer makes to a template, each an undoable step. Steps are kept as the
// whole template before and after (its values share their data, so a step costs little).
// Consecutive changes with the same merge key (one mouse drag) become one step.
class TemplateEditor
{
public:
    explicit TemplateEditor(ReportTemplate report = {});

    const ReportTemplate& report() const { return m_report; }
    // A template opened (saved) or started afresh (not yet saved): no history.
    void reset(ReportTemplate report, bool saved = true);
    bool isModified() const { return !(m_report == m_saved); }
    void markSaved() { m_saved = m_report; }

    // Applies edit as one step named name.
    void change(const QString& name, const std::function<void(ReportTemplate&)>& edit, const QString& mergeKey = {});
    // The next change starts a new step even if its merge key is the same (the mouse was released).
    void closeMerge() { m_mergeOpen = false; }
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    QString undoName() const { return canUndo() ? m_undo.last().name : QString(); }
    QString redoName() const { return canRedo() ? m_redo.last().name : QString(); }
    void undo();
    void redo();

    const ReportObject* object(ObjectRef ref) const;
    bool isValid(ObjectRef ref) const { return object(ref) != nullptr; }

    void moveObjects(const QList<ObjectRef>& refs, QPointF deltaMm, const QString& mergeKey = {});
    void setObjectRect(ObjectRef ref, const QRectF& rectMm, const QString& mergeKey = {});
    void editObjects(const QList<ObjectRef>& refs, const QString& name, const std::function<void(ReportObject&)>& edit);
    void align(const QList<ObjectRef>& refs, design::Alignment alignment);
    ObjectRef addObject(int band, const ReportObject& object);
    QList<ObjectRef> addObjects(int band, const QList<ReportObject>& objects);
    void removeObjects(const QList<ObjectRef>& refs);
    // The objects drawn last (on top) or first; returns where they are now.
    QList<ObjectRef> bringToFront(const QList<ObjectRef>& refs);
    QList<ObjectRef> sendToBack(const QList<ObjectRef>& refs);

    void setBandHeight(int band, double heightMm, const QString& mergeKey = {});
    void editBand(int band, const QString& name, const std::function<void(Band&)>& edit);
    // Adds the band in its printing place; returns its index, or the existing band's index
    // (a template holds each kind once).
    int addBand(BandKind kind);
    void removeBand(int band);

private:
    struct Step
    {
        QString name;
        ReportTemplate before;
        ReportTemplate after;
        QString mergeKey;
    };
    QList<ObjectRef> restack(const QList<ObjectRef>& refs, bool toFront);

    ReportTemplate m_report;
    ReportTemplate m_saved;
    QList<Step> m_undo;
    QList<Step> m_redo;
    bool m_mergeOpen = false;
};

} // namespace report
