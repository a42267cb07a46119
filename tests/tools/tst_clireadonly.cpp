/*
 * Checks that the list command works on databases it may not write to, and that it reports a file
 * that is no database by name without changing it. ReadOnlyFolder takes write rights away from the
 * demo folder for one scope, and contents snapshots the folder's files so that any changed or new
 * file shows up. A fresh demo pair is built before each test function and its connections are
 * closed. list runs the command in-process for month 3.
 */
#include "testsupport/DemoPair.h"
#include "testsupport/FileBytes.h"
#include "testsupport/InMemoryCredentialStore.h"
#include "testsupport/TestEngine.h"
#include "tools/cli/ListCommand.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace Qt::StringLiterals;
using testsupport::DemoPair;

namespace {

// Takes away the right to write into a folder and its files for as long as it lives. Plain
// permissions do not hold back root, as the suite runs; the immutable attribute does, where the
// file system has it.
class ReadOnlyFolder
{
public:
    // Files become read-only for everyone and the folder loses its write bit; chattr +i is tried
    // only if the folder is still writable afterwards, as it is for root, and m_immutable records
    // whether that succeeded.
    explicit ReadOnlyFolder(QString path) : m_path(std::move(path))
    {
        for (const QFileInfo& file : QDir(m_path).entryInfoList(QDir::Files))
            QFile::setPermissions(file.filePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        if (QFileInfo(m_path).isWritable())
            m_immutable = QProcess::execute(u"chattr"_s, {u"+i"_s, m_path}) == 0;
    }
    ~ReadOnlyFolder()
    {
        // The immutable flag comes off first, because while it is set even the permission changes
        // below fail.
        if (m_immutable)
            QProcess::execute(u"chattr"_s, {u"-i"_s, m_path});
        // The folder gets its write bit back so QTemporaryDir can delete it and its files at the
        // end.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QFileInfo& file : QDir(m_path).entryInfoList(QDir::Files))
            QFile::setPermissions(file.filePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    // True once the current user can no longer write into the folder, whichever means achieved it.
    bool holds() const { return !QFileInfo(m_path).isWritable(); }

private:
    QString m_path;
    bool m_immutable = false;
};

// Every file of a folder with its bytes.
QMap<QString, QByteArray> contents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Only files are listed, so a file created beside the databases adds a key and the two maps
    // differ.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        files.insert(file.fileName(), testsupport::fileBytes(file.filePath()));
    return files;
}

} // namespace

// velkoran-cli list needs no right to write: it opens the databases read-only, and refuses by
// name a file that is no database instead of making one of it.
class TestCliReadOnly : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsFromAReadOnlyFolder();
    void fileThatIsNoDatabaseIsRefusedByName_data();
    void fileThatIsNoDatabaseIsRefusedByName();

private:
    struct Result
    {
        int status;
        QString out;
        QString err;
    };
    Result list();

    std::unique_ptr<DemoPair> m_pair;
    testsupport::InMemoryCredentialStore m_store;
    QTemporaryDir m_dir;
    QString m_settings;
};

void TestCliReadOnly::initTestCase()
{
    testsupport::selectEngineFromEnvironment();
    m_settings = m_dir.filePath(u"velkoran.INI"_s);
}

// A pair with its connections closed, as the files lie when nothing has them open.
void TestCliReadOnly::init()
{
    m_pair = std::make_unique<DemoPair>(DemoPair::Contents::ListingInvoices);
    m_pair->writeSettingsFile(m_settings);
    m_pair->eta().close();
    m_pair->vega().close();
}

void TestCliReadOnly::cleanup()
{
    // Drops the pair before the next init builds a new one over the same settings path.
    m_pair.reset();
}

TestCliReadOnly::Result TestCliReadOnly::list()
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = cli::runList({u"--settings"_s, m_settings, u"--month"_s, u"3"_s}, m_store, outStream, errStream);
    return {status, out, err};
}

void TestCliReadOnly::listsFromAReadOnlyFolder()
{
    const QMap<QString, QByteArray> before = contents(m_pair->folder());
    QVERIFY(before.contains(DemoPair::etaDatabase() + u".sqlite"_s));
    Result result{};
    {
        ReadOnlyFolder readOnly(m_pair->folder());
        if (!readOnly.holds())
            QSKIP("the folder cannot be made read-only here");
        result = list();
    }
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    // Only the last line is checked: month 3 of this pair is expected to list four invoices.
    QVERIFY2(result.out.endsWith(u"4 ADET Aktarılacak Fatura Bulundu.\n"_s), qPrintable(result.out));
    QCOMPARE(contents(m_pair->folder()), before);
}

void TestCliReadOnly::fileThatIsNoDatabaseIsRefusedByName_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("sentence");
    // One row leaves the file empty and the other fills it with bytes that are no database; each
    // expects the message for its own side.
    QTest::newRow("zero-byte VEGA file") << DemoPair::vegaDatabase() << QByteArray()
                                         << u"VEGA veritabanına bağlanılamadı"_s;
    QTest::newRow("garbage ETA file") << DemoPair::etaDatabase() << QByteArray("PK\x03\x04 bir arşiv").repeated(50)
                                      << u"ETA veritabanına bağlanılamadı"_s;
}

void TestCliReadOnly::fileThatIsNoDatabaseIsRefusedByName()
{
    QFETCH(QString, database);
    QFETCH(QByteArray, content);
    QFETCH(QString, sentence);
    const QString file = QDir(m_pair->folder()).filePath(database + u".sqlite"_s);
    {
        QFile replaced(file);
        // Truncate leaves exactly these bytes in the file, whatever the pair wrote there before.
        QVERIFY(replaced.open(QIODevice::WriteOnly | QIODevice::Truncate));
        replaced.write(content);
    }
    const Result result = list();
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.startsWith(u"velkoran-cli: "_s + sentence), qPrintable(result.err));
    // The message must carry the path in the platform's native separators.
    QVERIFY2(result.err.contains(QDir::toNativeSeparators(file)), qPrintable(result.err));
    // The file must keep its bytes, so opening it must not turn it into a database.
    QCOMPARE(testsupport::fileBytes(file), content);
}

QTEST_GUILESS_MAIN(TestCliReadOnly)
#include "tst_clireadonly.moc"
