/*
 * Holds the template being designed together with undo and redo stacks of whole-template
 * snapshots. Every edit goes through change: it copies the template, applies the edit to the copy
 * and drops it if nothing differs. Otherwise it records a before/after step, or, while a merge
 * with the same key is open, only replaces the last step's after. Object operations address
 * objects by band index and place within the band, and skip refs that no longer point at an
 * object. Comparing against the saved snapshot tells whether the template is modified.
 */
#include "report/TemplateEditor.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// Each band's refs, highest object index first, so removing one keeps the others' indexes.
QList<ObjectRef> backToFront(QList<ObjectRef> refs)
{
    // Sorts by band ascending, then by object descending within each band. Example: (0,1), (1,0),
    // (0,3) become (0,3), (0,1), (1,0).
    std::sort(refs.begin(), refs.end(),
              [](ObjectRef a, ObjectRef b) { return a.band != b.band ? a.band < b.band : a.object > b.object; });
    return refs;
}

} // namespace

// m_saved copies m_report after the move. This works because m_report is declared first and is
// therefore initialised first.
TemplateEditor::TemplateEditor(ReportTemplate report) : m_report(std::move(report)), m_saved(m_report) {}

void TemplateEditor::reset(ReportTemplate report, bool saved)
{
    m_report = std::move(report);
    // A template that was never saved is compared with a default-constructed one. It therefore
    // counts as modified unless it equals that default.
    m_saved = saved ? m_report : ReportTemplate{};
    m_undo.clear();
    m_redo.clear();
    m_mergeOpen = false;
}

void TemplateEditor::change(const QString& name, const std::function<void(ReportTemplate&)>& edit,
                            const QString& mergeKey)
{
    ReportTemplate after = m_report;
    edit(after);
    // An edit that changes nothing records no step, keeps the redo stack and leaves the merge
    // state as it was.
    if (after == m_report)
        return;
    // Merging needs three things: the previous change left the merge open, the key is not empty,
    // and it matches the last step's key. The merged step keeps its original before, so one undo
    // reverts the whole drag.
    const bool merge = m_mergeOpen && !mergeKey.isEmpty() && !m_undo.isEmpty() && m_undo.last().mergeKey == mergeKey;
    if (merge)
        m_undo.last().after = after;
    else
        m_undo.append({name, m_report, after, mergeKey});
    // A change without a key closes the merge. A new change also ends the redo branch.
    m_mergeOpen = !mergeKey.isEmpty();
    m_redo.clear();
    m_report = std::move(after);
}

void TemplateEditor::undo()
{
    if (!canUndo())
        return;
    // Undo and redo close the merge, so a drag after an undo starts a fresh step instead of
    // extending one that has moved stacks.
    Step step = m_undo.takeLast();
    m_report = step.before;
    m_redo.append(std::move(step));
    m_mergeOpen = false;
}

void TemplateEditor::redo()
{
    if (!canRedo())
        return;
    Step step = m_redo.takeLast();
    m_report = step.after;
    m_undo.append(std::move(step));
    m_mergeOpen = false;
}

const ReportObject* TemplateEditor::object(ObjectRef ref) const
{
    if (ref.band < 0 || ref.band >= m_report.bands.size())
        return nullptr;
    const QList<ReportObject>& objects = m_report.bands.at(ref.band).objects;
    // An index out of range in either band or object gives null, which is also what isValid tests.
    return ref.object >= 0 && ref.object < objects.size() ? &objects.at(ref.object) : nullptr;
}

void TemplateEditor::moveObjects(const QList<ObjectRef>& refs, QPointF deltaMm, const QString& mergeKey)
{
    change(
        u"Taşı"_s,
        [&](ReportTemplate& t) {
            for (ObjectRef ref : refs) {
                // Stale refs are skipped. If none is valid, change sees no difference and records
                // no step.
                if (isValid(ref))
                    t.bands[ref.band].objects[ref.object].rectMm.translate(deltaMm);
            }
        },
        mergeKey);
}

void TemplateEditor::setObjectRect(ObjectRef ref, const QRectF& rectMm, const QString& mergeKey)
{
    if (!isValid(ref))
        return;
    change(
        u"Boyutlandır"_s, [&](ReportTemplate& t) { t.bands[ref.band].objects[ref.object].rectMm = rectMm; }, mergeKey);
}

void TemplateEditor::editObjects(const QList<ObjectRef>& refs, const QString& name,
                                 const std::function<void(ReportObject&)>& edit)
{
    change(name, [&](ReportTemplate& t) {
        for (ObjectRef ref : refs) {
            if (isValid(ref))
                edit(t.bands[ref.band].objects[ref.object]);
        }
    });
}

void TemplateEditor::align(const QList<ObjectRef>& refs, design::Alignment alignment)
{
    // valid and rects are filled together, so result.at(i) goes to the object whose rect was
    // rects[i]. Stale refs are left out of both.
    QList<ObjectRef> valid;
    QList<QRectF> rects;
    for (ObjectRef ref : refs) {
        if (const ReportObject* o = object(ref)) {
            valid.append(ref);
            rects.append(o->rectMm);
        }
    }
    const QList<QRectF> result = design::aligned(rects, alignment);
    change(u"Hizala"_s, [&](ReportTemplate& t) {
        for (qsizetype i = 0; i < valid.size(); ++i)
            t.bands[valid.at(i).band].objects[valid.at(i).object].rectMm = result.at(i);
    });
}

ObjectRef TemplateEditor::addObject(int band, const ReportObject& object)
{
    const QList<ObjectRef> added = addObjects(band, {object});
    return added.isEmpty() ? ObjectRef{} : added.first();
}

QList<ObjectRef> TemplateEditor::addObjects(int band, const QList<ReportObject>& objects)
{
    if (band < 0 || band >= m_report.bands.size() || objects.isEmpty())
        return {};
    // The new objects are appended, so they get indexes first to first + n - 1. Example: pasting
    // two objects into a band that has three gives (band,3) and (band,4).
    const int first = int(m_report.bands.at(band).objects.size());
    change(objects.size() == 1 ? u"Nesne ekle"_s : u"Yapıştır"_s,
           [&](ReportTemplate& t) { t.bands[band].objects.append(objects); });
    QList<ObjectRef> added;
    for (int i = 0; i < objects.size(); ++i)
        added.append({band, first + i});
    return added;
}

void TemplateEditor::removeObjects(const QList<ObjectRef>& refs)
{
    change(u"Sil"_s, [&](ReportTemplate& t) {
        // Removing from the highest index down keeps the indexes still to be removed in place.
        // Example: for (0,1) and (0,3), object 3 goes first, then object 1.
        for (ObjectRef ref : backToFront(refs)) {
            if (isValid(ref))
                t.bands[ref.band].objects.removeAt(ref.object);
        }
    });
}

QList<ObjectRef> TemplateEditor::restack(const QList<ObjectRef>& refs, bool toFront)
{
    QList<ObjectRef> moved;
    change(toFront ? u"Öne getir"_s : u"Arkaya gönder"_s, [&](ReportTemplate& t) {
        // Taken out back to front; put back in their old order.
        QList<QPair<int, ReportObject>> taken;
        // backToFront gives band ascending with objects descending. Prepending reverses that, and
        // the stable sort by band then restores band order while keeping each band's objects in
        // their old ascending order.
        for (ObjectRef ref : backToFront(refs)) {
            if (isValid(ref))
                taken.prepend({ref.band, t.bands[ref.band].objects.takeAt(ref.object)});
        }
        std::stable_sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Counts, per band, how many objects have already been put back at the front of the list.
        QList<int> inserted(t.bands.size(), 0);
        for (const auto& [band, object] : taken) {
            QList<ReportObject>& objects = t.bands[band].objects;
            // Example band A B C D with B and D selected. Sent to back, they are inserted at 0 and
            // 1, giving B D A C, and moved is (b,0), (b,1). Brought to front, they are appended,
            // giving A C B D, and moved is (b,2), (b,3).
            const int at = toFront ? int(objects.size()) : inserted[band]++;
            objects.insert(at, object);
            moved.append({band, at});
        }
    });
    return moved;
}

QList<ObjectRef> TemplateEditor::bringToFront(const QList<ObjectRef>& refs)
{
    return restack(refs, true);
}

QList<ObjectRef> TemplateEditor::sendToBack(const QList<ObjectRef>& refs)
{
    return restack(refs, false);
}

void TemplateEditor::setBandHeight(int band, double heightMm, const QString& mergeKey)
{
    if (band < 0 || band >= m_report.bands.size())
        return;
    // Heights below 1 mm are raised to 1 mm.
    change(
        u"Bant yüksekliği"_s, [&](ReportTemplate& t) { t.bands[band].heightMm = std::max(heightMm, 1.0); }, mergeKey);
}

void TemplateEditor::editBand(int band, const QString& name, const std::function<void(Band&)>& edit)
{
    if (band < 0 || band >= m_report.bands.size())
        return;
    change(name, [&](ReportTemplate& t) { edit(t.bands[band]); });
}

int TemplateEditor::addBand(BandKind kind)
{
    // A kind that is already present returns its index and records no step.
    for (int i = 0; i < m_report.bands.size(); ++i) {
        if (m_report.bands.at(i).kind == kind)
            return i;
    }
    int at = 0;
    // Inserts before the first band of a later kind, so bands stay in BandKind order as long as
    // they already were. Example: in [PageHeader, MasterData, PageFooter], Summary goes in at 2
    // and ReportTitle at 0.
    while (at < m_report.bands.size() && m_report.bands.at(at).kind < kind)
        ++at;
    change(u"Bant ekle"_s, [&](ReportTemplate& t) {
        Band band;
        band.kind = kind;
        band.heightMm = 10;
        t.bands.insert(at, band);
    });
    return at;
}

void TemplateEditor::removeBand(int band)
{
    if (band < 0 || band >= m_report.bands.size())
        return;
    // Bands after the removed one shift down by one, so ObjectRefs held for them then name a
    // different band.
    change(u"Bant sil"_s, [&](ReportTemplate& t) { t.bands.removeAt(band); });
}

} // namespace report
