#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <stdexcept>

#include "db/AppendFile.h"
#include "transfer/InvoiceOutcome.h"

namespace transfer {
struct TransferContext;
struct TransferSettings;
} // namespace transfer

namespace journal {

// A journal line could not be written: the run stops before the next invoice.
class JournalError : public std::runtime_error
{
public:
    explicit JournalError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// What the journal records of a run besides the engine's own settings.
struct RunDescription
{
    QString etaDatabase;
    QString vegaDatabase;
    int year = 0; // of the invoices booked: names the journal's file with month
    int month = 0;
    QString series;
    int count = 0;
    QString programVersion;
};

// The journal of the runs of one month: journal/YYYY-MM.jsonl in the program's data folder, one JSON
// object per line, each line handed to the system as soon as it is written, so that the file is
// accurate up to the last invoice committed whatever happens to the program after it. Runs only ever
// append; the file is its owner's alone.
class RunJournal
{
public:
    explicit RunJournal(const QString& folder);
    virtual ~RunJournal() = default;

    // The journal folder of the program and of the command line alike.
    static QString defaultFolder();
    static QString fileName(int year, int month);
    QString filePath(int year, int month) const;

    void start(const RunDescription& description, const transfer::TransferSettings& settings, bool preview);
    // Before the commit of a booking's batch: should the program stop before the invoice's own line, the
    // journal still names the invoice, as one whose booking is not known to have been committed.
    void booking(const transfer::InvoiceOutcome& outcome);
    // The batch of these bookings was rolled back: none of them is in ETA.
    void rolledBack(const QList<transfer::InvoiceOutcome>& outcomes);
    void invoice(const transfer::InvoiceOutcome& outcome);
    void end(const transfer::TransferContext& context);
    void failed(const QString& message);

    const QString& runId() const { return m_runId; }

protected:
    // Writes one line to the disk; false when it could not.
    virtual bool append(const QByteArray& line);
    // Why the last line could not be written.
    QString failureCause() const;

private:
    static QJsonObject invoiceEvent(const QString& name, const transfer::InvoiceOutcome& outcome);
    void write(QJsonObject event);

    QString m_folder;
    db::AppendFile m_file;
    QString m_runId;
    QDateTime m_started;
};

// The outcome's name in the journal, and back.
QString outcomeKey(transfer::InvoiceOutcome::Kind kind);
std::optional<transfer::InvoiceOutcome::Kind> outcomeFromKey(const QString& key);
// The account the program runs under, as the system knows it (not as the environment says).
QString operatingSystemUser();

} // namespace journal
