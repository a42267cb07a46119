#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVariant>

#include <exception>

namespace db {

struct BoundValue
{
    QString name;
    QVariant value; // its type is the type sent; a null value still carries one
};

// One statement as the program sent it: the T-SQL text as written (before any rewrite for
// SQLite) and the values bound to it.
struct StatementEvent
{
    QString connection; // "ETA" or "VEGA"
    QString statement;
    QList<BoundValue> parameters;
    qint64 rows = -1; // returned by a query, changed by a command; -1 where unknown
    double milliseconds = 0;
    QString error; // empty when the statement succeeded
};

// Sees every statement of every connection: the statement trace, counters, and in tests a fault
// injected before a chosen statement.
class StatementObserver
{
public:
    virtual ~StatementObserver() = default;
    // Before the statement runs. An exception thrown here stops it: nothing reaches the server,
    // and the caller sees the exception as the statement's own failure.
    virtual void aboutToRun(const StatementEvent& event) { Q_UNUSED(event) }
    virtual void finished(const StatementEvent& event) = 0;
};

// The observers in force. Install them before statements run (the list is not locked); without
// any, a statement pays one test of an empty list.
class StatementObservers
{
public:
    static void add(StatementObserver* observer);
    static void remove(StatementObserver* observer);
    static bool any() { return !list().isEmpty(); }

    static void aboutToRun(const StatementEvent& event);
    static void finished(const StatementEvent& event);

    // Runs body() as the statement makeEvent() describes, the observers told before and after;
    // rowsOf(result) gives the rows returned or changed. Without observers it only runs body().
    template <typename MakeEvent, typename Body, typename RowsOf>
    static auto observe(MakeEvent&& makeEvent, Body&& body, RowsOf&& rowsOf)
    {
        if (!any())
            return body();
        StatementEvent event = makeEvent();
        QElapsedTimer timer;
        timer.start();
        aboutToRun(event);
        try {
            auto result = body();
            event.rows = rowsOf(result);
            event.milliseconds = double(timer.nsecsElapsed()) / 1e6;
            finished(event);
            return result;
        } catch (const std::exception& error) {
            event.error = QString::fromUtf8(error.what());
            event.milliseconds = double(timer.nsecsElapsed()) / 1e6;
            finished(event);
            throw;
        }
    }

private:
    static QList<StatementObserver*>& list();
};

// Installs an observer for the lifetime of a scope.
class ScopedStatementObserver
{
public:
    explicit ScopedStatementObserver(StatementObserver& observer) : m_observer(observer)
    {
        StatementObservers::add(&m_observer);
    }
    ~ScopedStatementObserver() { StatementObservers::remove(&m_observer); }
    ScopedStatementObserver(const ScopedStatementObserver&) = delete;
    ScopedStatementObserver& operator=(const ScopedStatementObserver&) = delete;

private:
    StatementObserver& m_observer;
};

} // namespace db
