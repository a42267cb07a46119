/*
 * Keeps the process-wide list of observers and tells each one of every statement, in the order
 * they were added. An exception from one observer skips the rest and reaches the caller.
 */
#include "db/StatementObserver.h"

namespace db {

QList<StatementObserver*>& StatementObservers::list()
{
    static QList<StatementObserver*> observers;
    return observers;
}

void StatementObservers::add(StatementObserver* observer)
{
    // Adding twice is ignored, so an observer is never told twice of one statement.
    if (!list().contains(observer))
        list().append(observer);
}

void StatementObservers::remove(StatementObserver* observer)
{
    list().removeAll(observer);
}

void StatementObservers::aboutToRun(const StatementEvent& event)
{
    for (StatementObserver* observer : list())
        observer->aboutToRun(event);
}

void StatementObservers::finished(const StatementEvent& event)
{
    for (StatementObserver* observer : list())
        observer->finished(event);
}

} // namespace db
