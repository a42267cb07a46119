#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace browse {

// Gives every barcode row of the company an automatic code: "78" and a running number of at least
// six digits from 0, in the order of the current barcodes (then card and item number, so that ties
// always get the same numbers). In one transaction: the rows are read under lock, the operator is
// asked, the old and new barcodes are written to a CSV file, each row is updated by its own key (so
// a card's barcodes stay distinct), and the whole is committed. A failure at any step changes nothing.
class BarcodeRenumbering
{
public:
    // Asked with the number of barcode rows about to change; only true goes on.
    using Confirm = std::function<bool(int barcodes)>;

    struct Outcome
    {
        int renumbered = 0;
        // The CSV file of old and new barcodes; empty when there was no barcode row.
        QString backupFile;
    };

    static QString code(int runningNumber);
    // Beside the run journal, in the program's data folder.
    static QString defaultBackupFolder();

    BarcodeRenumbering(db::Connection& eta, QString backupFolder);

    // Nothing when the operator declines. With no barcode row nothing is asked and nothing written.
    std::optional<Outcome> run(const Confirm& confirm);

private:
    QString newBackupPath() const;

    db::Connection& m_eta;
    QString m_backupFolder;
};

} // namespace browse
