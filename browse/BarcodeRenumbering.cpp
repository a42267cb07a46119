/*
 * Renumbers every barcode row inside one transaction. run() reads the locked rows and asks for
 * confirmation, then writeBackup records each row with its new code, and only after that does
 * updateEachRow write the codes. Both walk the same RowSet by the same index i and give row i the
 * barcode code(i), so the CSV lists exactly the values the updates write. The backup file exists
 * before the first update and is deleted again if an update or the commit throws.
 */
#include "browse/BarcodeRenumbering.h"

#include "browse/BrowseStatements.h"
#include "db/CsvFile.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "db/Transaction.h"
#include "journal/RunJournal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace browse {

namespace {

// Column names as returned by sql::barcodesForRenumbering(); the backup and the update read the
// same three.
const QString kCard = QStringLiteral("STKBARSTKKOD");
const QString kItem = QStringLiteral("STKBARITEMNO");
const QString kBarcode = QStringLiteral("STKBARKOD");

void writeBackup(const QString& path, const db::RowSet& rows)
{
    QList<QStringList> lines;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        // The "Yeni Barkod" column is code(i) for this row's position in the read order, the same
        // value updateEachRow binds for it.
        lines.append(
            {row.text(kCard), QString::number(row.integer(kItem)), row.text(kBarcode), BarcodeRenumbering::code(i)});
    }
    db::CsvFile::write(path,
                       {QStringLiteral("Stok Kodu"), QStringLiteral("Sıra"), QStringLiteral("Eski Barkod"),
                        QStringLiteral("Yeni Barkod")},
                       lines);
}

void updateEachRow(db::Connection& eta, const db::RowSet& rows)
{
    // One statement, bound again and run once per row.
    db::Query update(eta, sql::updateBarcode());
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        update.bindText(QStringLiteral("pBarkod"), BarcodeRenumbering::code(i))
            .bindText(QStringLiteral("pStkKod"), row.text(kCard))
            .bindInt(QStringLiteral("pItemNo"), row.integer(kItem));
        // Each update must report exactly one row. Zero, or several rows sharing the card and item
        // number, throws, and run() then neither commits nor keeps the backup.
        if (update.execute() != 1) {
            throw db::SqlError(QStringLiteral("Barkod satırı kendi anahtarıyla tek olarak bulunamadı: kart %1, sıra %2")
                                   .arg(row.text(kCard))
                                   .arg(row.integer(kItem)),
                               QStringLiteral("Barkod numaralama"));
        }
    }
}

} // namespace

QString BarcodeRenumbering::code(int runningNumber)
{
    // The number is padded with zeros to six digits but never cut: 42 gives "78000042", and
    // 1234567 gives "781234567".
    return QStringLiteral("78%1").arg(runningNumber, 6, 10, QLatin1Char('0'));
}

QString BarcodeRenumbering::defaultBackupFolder()
{
    // QFileInfo::path() drops the last part of the journal folder's path, so "barkod-yedek"
    // becomes a sibling of that folder.
    return QDir(QFileInfo(journal::RunJournal::defaultFolder()).path()).filePath(QStringLiteral("barkod-yedek"));
}

BarcodeRenumbering::BarcodeRenumbering(db::Connection& eta, QString backupFolder)
    : m_eta(eta), m_backupFolder(std::move(backupFolder))
{
}

std::optional<BarcodeRenumbering::Outcome> BarcodeRenumbering::run(const Confirm& confirm)
{
    // Opened before the read, so that the read's update locks last until commit.
    db::Transaction transaction(m_eta);
    const db::RowSet rows = db::Query(m_eta, sql::barcodesForRenumbering()).open();
    // Outcome{} holds 0 renumbered rows and an empty backupFile; confirm is never called.
    if (rows.isEmpty())
        return Outcome{};
    // A refusal returns before any folder or file is created.
    if (!confirm(rows.rowCount()))
        return std::nullopt;
    // A folder or file error here throws before any row is updated.
    const QString backup = newBackupPath();
    writeBackup(backup, rows);
    try {
        updateEachRow(m_eta, rows);
        transaction.commit();
    } catch (...) {
        // Nothing was renumbered, so there is nothing to keep a record of.
        QFile::remove(backup);
        throw;
    }
    return Outcome{rows.rowCount(), backup};
}

// A new file for every run, so that an earlier backup is never overwritten.
QString BarcodeRenumbering::newBackupPath() const
{
    // mkpath also succeeds when the folder already exists; it fails only if the folder cannot be
    // created.
    if (!QDir().mkpath(m_backupFolder)) {
        throw db::FileError(
            QStringLiteral("Barkod yedeği klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(m_backupFolder)),
            QStringLiteral("Barkod numaralama"));
    }
    const QDir folder(m_backupFolder);
    // The stamp has a resolution of one second, so two runs in the same second would get the same
    // name without the loop below.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = folder.filePath(QStringLiteral("barkod-%1.csv").arg(stamp));
    // A taken name gets a counter from 2 upward: the second file of that second ends in "-2.csv",
    // the third in "-3.csv".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("barkod-%1-%2.csv").arg(stamp).arg(n));
    return QDir::toNativeSeparators(path);
}

} // namespace browse
