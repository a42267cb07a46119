/*
 * Checks the settings file reader and writer. Text is stored in code page 1254 with CRLF line
 * ends, unless a value needs a character outside it; then the whole file becomes UTF-8 with a
 * byte-order mark. Files in 1254, UTF-8 and UTF-16 are all read. Section and key names match
 * without case, but keys keep trailing blanks. Writes keep foreign lines and order, replace values
 * in place or append at the section's end. A failed write or a file that is not text leaves the
 * file untouched and alone in its folder.
 */
#include "app/Cp1254.h"
#include "app/IniFile.h"
#include "testsupport/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using app::IniFile;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes raw bytes so a file can be set up in any encoding. A failed open records a failure, but
// QVERIFY returns only from this helper, so the calling test goes on.
void store(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void codePageMapsEveryByteBothWays();
    void turkishTextIsStoredInCodePage1254();
    void utf8FileWithByteOrderMarkIsRead();
    void missingEntriesGiveTheDefault_data();
    void missingEntriesGiveTheDefault();
    void namesMatchWithoutCaseButKeepTrailingBlanks();
    void writeKeepsOrderAndAppendsAtSectionEnd();
    void valuesAreCutWhenRead();
    void removeKeyLeavesTheRest();
    void failedWriteNamesTheFullPath();
    void fileEncodingsAreRead_data();
    void fileEncodingsAreRead();
    void valueOutsideTheCodePageSurvivesARestart();
    void fileThatIsNoTextIsNeverWrittenOn();
    void fullDiskLeavesTheFileWhole();
    void permissionsDecideHowTheFileIsWritten_data();
    void permissionsDecideHowTheFileIsWritten();

private:
    // A new temporary folder for each test function; replacing it deletes the previous one with
    // its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The file does not exist yet; each test creates it, either directly or through IniFile.
    m_path = m_dir->filePath(QStringLiteral("Velkoran.INI"));
}

void TestIniFile::codePageMapsEveryByteBothWays()
{
    QByteArray all;
    // All 256 byte values, so decoding then encoding must give every byte back unchanged, control
    // bytes included.
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    const QString text = app::cp1254::decode(all);
    QCOMPARE(app::cp1254::encode(text), all);

    QCOMPARE(app::cp1254::decode("\x80\x8A\x9F\xA0\xFF"), QStringLiteral("€Š\u0178\u00A0ÿ"));
    QCOMPARE(app::cp1254::decode("\xD0\xDD\xDE\xF0\xFD\xFE"), QStringLiteral("ĞİŞğış"));
    // Letters the code page lacks become '?' (one for a character outside the basic plane).
    QCOMPARE(app::cp1254::encode(QStringLiteral("aЖ😀b")), QByteArray("a??b"));
}

void TestIniFile::turkishTextIsStoredInCodePage1254()
{
    const IniFile ini(m_path);
    ini.write(QStringLiteral("Login"), QStringLiteral("Geliştirici"), QStringLiteral("Işıl Ağaoğlu Şenİ"));
    ini.write(QStringLiteral("ETA"), QStringLiteral("SMMM"), QStringLiteral("Ümit Çelik"));

    // Every header and key line ends in CRLF, and each Turkish letter takes a single byte, not a
    // UTF-8 pair.
    QCOMPARE(contents(m_path), QByteArray("[Login]\r\nGeli\xFEtirici=I\xFE\xFDl A\xF0\x61o\xF0lu \xDE\x65n\xDD\r\n"
                                          "[ETA]\r\nSMMM=\xDCmit \xC7\x65lik\r\n"));
    QCOMPARE(ini.read(QStringLiteral("Login"), QStringLiteral("Geliştirici")), QStringLiteral("Işıl Ağaoğlu Şenİ"));
    QCOMPARE(ini.read(QStringLiteral("ETA"), QStringLiteral("SMMM")), QStringLiteral("Ümit Çelik"));
}

void TestIniFile::utf8FileWithByteOrderMarkIsRead()
{
    // Both LF and CRLF line ends are accepted after the UTF-8 mark, even within one file.
    store(m_path, "\xEF\xBB\xBF[ETA]\nSunucu=I\xC5\x9EIK\\ETA\n[VEGA]\r\nFirma=G\xC3\x9CN\r\n");
    const IniFile ini(m_path);
    QCOMPARE(ini.read(QStringLiteral("ETA"), QStringLiteral("Sunucu")), QStringLiteral("IŞIK\\ETA"));
    QCOMPARE(ini.read(QStringLiteral("VEGA"), QStringLiteral("Firma")), QStringLiteral("GÜN"));

    // Rewritten in the code page, without the mark.
    ini.write(QStringLiteral("VEGA"), QStringLiteral("Firma"), QStringLiteral("ŞUBE"));
    // Every line now ends in CRLF, including the one that had a bare LF.
    QCOMPARE(contents(m_path), QByteArray("[ETA]\r\nSunucu=I\xDEIK\\ETA\r\n[VEGA]\r\nFirma=\xDEUBE\r\n"));
}

void TestIniFile::missingEntriesGiveTheDefault_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    QTest::newRow("no file") << QByteArray() << QStringLiteral("ETA") << QStringLiteral("Sunucu");
    QTest::newRow("no section") << QByteArray("[VEGA]\r\nSunucu=X\r\n") << QStringLiteral("ETA")
                                << QStringLiteral("Sunucu");
    QTest::newRow("key in another section") << QByteArray("[ETA]\r\nFirma=1\r\n[VEGA]\r\nSunucu=X\r\n")
                                            << QStringLiteral("ETA") << QStringLiteral("Sunucu");
    // A key above the first header belongs to no section, so it is not found under ETA.
    QTest::newRow("key before any section")
        << QByteArray("Sunucu=X\r\n[ETA]\r\n") << QStringLiteral("ETA") << QStringLiteral("Sunucu");
    QTest::newRow("line without '='") << QByteArray("[ETA]\r\nSunucu\r\n") << QStringLiteral("ETA")
                                      << QStringLiteral("Sunucu");
}

void TestIniFile::missingEntriesGiveTheDefault()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    if (!file.isEmpty())
        store(m_path, file);
    const IniFile ini(m_path);
    // The default comes back exactly as given, leading blank included.
    QCOMPARE(ini.read(section, key, QStringLiteral(" 1-Ocak")), QStringLiteral(" 1-Ocak"));
    QVERIFY(!ini.contains(section, key));
}

void TestIniFile::namesMatchWithoutCaseButKeepTrailingBlanks()
{
    store(m_path, "[ login ]\r\nLastLogin =01.02.2025\r\nlastlogin=old\r\n[eta]\r\nAY= 3-Mart \r\n");
    const IniFile ini(m_path);
    // "LASTLOGIN " with its trailing blank matches only the line "LastLogin =". "LastLogin"
    // without the blank matches the later "lastlogin" line. Case is ignored, but the blank is not.
    QCOMPARE(ini.read(QStringLiteral("Login"), QStringLiteral("LASTLOGIN ")), QStringLiteral("01.02.2025"));
    QCOMPARE(ini.read(QStringLiteral("Login"), QStringLiteral("LastLogin")), QStringLiteral("old"));
    // Values keep their blanks: the month box text counts by its first two characters.
    QCOMPARE(ini.read(QStringLiteral("ETA"), QStringLiteral("ay")), QStringLiteral(" 3-Mart "));

    // Only the value of the matching line changes; its key spelling, the other key and the blanks
    // inside "[ login ]" are kept.
    ini.write(QStringLiteral("LOGIN"), QStringLiteral("LastLogin "), QStringLiteral("02.02.2025"));
    QCOMPARE(contents(m_path),
             QByteArray("[ login ]\r\nLastLogin =02.02.2025\r\nlastlogin=old\r\n[eta]\r\nAY= 3-Mart \r\n"));
}

void TestIniFile::writeKeepsOrderAndAppendsAtSectionEnd()
{
    // A comment line and a blank line, both of which the writer must keep in place.
    store(m_path, "; not ours\r\n[ETA]\r\nSunucu=A\r\nFirma=1\r\n\r\n[VEGA]\r\nSeri=B\r\n");
    const IniFile ini(m_path);
    // The value holds '='; reading splits the line at the first '=', so "B=C" comes back whole.
    ini.write(QStringLiteral("ETA"), QStringLiteral("Sunucu"), QStringLiteral("B=C"));
    // A new key in an existing section goes after its last key, before the blank line that
    // follows.
    ini.write(QStringLiteral("ETA"), QStringLiteral("Donem"), QStringLiteral("2024"));
    // A section that does not exist yet is appended at the end of the file.
    ini.write(QStringLiteral("Login"), QStringLiteral("LastLogin "), QStringLiteral("x"));
    // An empty value is written as "DonemYil=" and reads back as empty, not as the default D01.
    ini.write(QStringLiteral("VEGA"), QStringLiteral("DonemYil"), QString());

    QCOMPARE(contents(m_path), QByteArray("; not ours\r\n[ETA]\r\nSunucu=B=C\r\nFirma=1\r\nDonem=2024\r\n\r\n"
                                          "[VEGA]\r\nSeri=B\r\nDonemYil=\r\n[Login]\r\nLastLogin =x\r\n"));
    QCOMPARE(ini.read(QStringLiteral("ETA"), QStringLiteral("Sunucu")), QStringLiteral("B=C"));
    QCOMPARE(ini.read(QStringLiteral("VEGA"), QStringLiteral("DonemYil"), QStringLiteral("D01")), QString());
    // No backup or temporary file is left beside the settings file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("Velkoran.INI")});
}

void TestIniFile::valuesAreCutWhenRead()
{
    const IniFile ini(m_path);
    const QString longValue = QString(2047, QLatin1Char('a')) + QStringLiteral("ğğ");
    ini.write(QStringLiteral("ETA"), QStringLiteral("SMMM"), longValue);
    // read returns at most 2047 characters, although the full value is stored.
    QCOMPARE(ini.read(QStringLiteral("ETA"), QStringLiteral("SMMM")), longValue.left(2047));
    // The two ğ were written at the end of the line, one byte each, so nothing was cut on writing.
    QVERIFY(contents(m_path).endsWith("a\xF0\xF0\r\n"));
}

void TestIniFile::removeKeyLeavesTheRest()
{
    store(m_path, "[ETA]\r\nSunucu=A\r\nParola=gizli\r\nFirma=1\r\n[VEGA]\r\nParola=x\r\n");
    const IniFile ini(m_path);
    // Names match without case. Only the ETA section's Parola goes; the VEGA one stays.
    ini.removeKey(QStringLiteral("eta"), QStringLiteral("PAROLA"));
    // Removing an absent key changes nothing and throws nothing.
    ini.removeKey(QStringLiteral("ETA"), QStringLiteral("Yok"));
    QCOMPARE(contents(m_path), QByteArray("[ETA]\r\nSunucu=A\r\nFirma=1\r\n[VEGA]\r\nParola=x\r\n"));
}

void TestIniFile::failedWriteNamesTheFullPath()
{
    // A "folder" that is a plain file cannot take a file, whoever runs the test.
    store(m_dir->filePath(QStringLiteral("blocked")), "x");
    const QString saved = QDir::currentPath();
    // The relative path resolves against the current folder, and the message must show it in full.
    // The folder is restored before comparing, so a failed check cannot leave it changed.
    QDir::setCurrent(m_dir->path());
    const IniFile ini(QStringLiteral("blocked/Velkoran.INI"));
    // The message names the full file path and then the folder that was not found, both with
    // native separators.
    const QString expected = QStringLiteral("Ayarlar dosyasına yazılamadı: %1\nKlasör bulunamadı: %2")
                                 .arg(QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("blocked/Velkoran.INI"))),
                                      QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("blocked"))));
    QString message;
    try {
        ini.write(QStringLiteral("ETA"), QStringLiteral("Sunucu"), QStringLiteral("X"));
    } catch (const app::SettingsWriteError& error) {
        message = QString::fromUtf8(error.what());
    }
    QDir::setCurrent(saved);
    QCOMPARE(message, expected);
    // The plain file blocking the folder keeps its contents.
    QCOMPARE(contents(m_dir->filePath(QStringLiteral("blocked"))), QByteArray("x"));
}

void TestIniFile::fileEncodingsAreRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("value");
    QTest::newRow("code page 1254") << QByteArray("[ETA]\r\nSMMM=\xDE\xDDRKET\r\n") << QStringLiteral("ŞİRKET");
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF[ETA]\r\nSMMM=\xC5\x9E\xC4\xB0RKET\r\n") << QStringLiteral("ŞİRKET");
    QTest::newRow("UTF-8 as editors write it")
        << QByteArray("[ETA]\nSMMM=\xC5\x9E\xC4\xB0RKET\n") << QStringLiteral("ŞİRKET");
    QTest::newRow("ASCII only") << QByteArray("[ETA]\r\nSMMM=SIRKET\r\n") << QStringLiteral("SIRKET");
    // What Notepad's "Unicode" and Windows' own profile functions write.
    QTest::newRow("UTF-16 LE with byte-order mark")
        << QByteArray("\xFF\xFE[\0E\0T\0A\0]\0\r\0\n\0S\0M\0M\0M\0=\0\x5E\x01\x30\x01R\0K\0E\0T\0\r\0\n\0", 42)
        << QStringLiteral("ŞİRKET");
    QTest::newRow("UTF-16 BE with byte-order mark")
        << QByteArray("\xFE\xFF\0[\0E\0T\0A\0]\0\r\0\n\0S\0M\0M\0M\0=\x01\x5E\x01\x30\0R\0K\0E\0T\0\r\0\n", 42)
        << QStringLiteral("ŞİRKET");
}

void TestIniFile::fileEncodingsAreRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, value);
    store(m_path, file);
    QCOMPARE(IniFile(m_path).read(QStringLiteral("ETA"), QStringLiteral("SMMM")), value);
}

void TestIniFile::valueOutsideTheCodePageSurvivesARestart()
{
    // A value holding a letter that code page 1254 lacks.
    const QString folder = QStringLiteral("sqlite:/tmp/vkdemo_Жş");
    IniFile(m_path).write(QStringLiteral("ETA"), QStringLiteral("Sunucu"), folder);
    // The code page cannot hold the value, so the file is written as UTF-8 with a byte-order mark
    // instead of losing the letter to '?'.
    QVERIFY(contents(m_path).startsWith("\xEF\xBB\xBF[ETA]\r\n"));
    // The next start reads it and writes another key beside it.
    const IniFile next(m_path);
    // Writing another key on a later start must keep the file in UTF-8, so the earlier value
    // survives.
    next.write(QStringLiteral("ETA"), QStringLiteral("Firma"), QStringLiteral("ŞUBE"));
    QCOMPARE(next.read(QStringLiteral("ETA"), QStringLiteral("Sunucu")), folder);
    QCOMPARE(next.read(QStringLiteral("ETA"), QStringLiteral("Firma")), QStringLiteral("ŞUBE"));
}

void TestIniFile::fileThatIsNoTextIsNeverWrittenOn()
{
    // Bytes that no accepted encoding reads as text. The length, 20, is given explicitly because
    // of the leading zero byte.
    const QByteArray garbage("\x00\x9D\xFF[ETA]\x01Sunucu=\xC3\x28\x02\r\n\x7F", 20);
    store(m_path, garbage);
    const IniFile ini(m_path);
    // Reading throws db::SettingsError instead of returning a default. write and removeKey throw
    // as well, so the file keeps every byte.
    QVERIFY_THROWS_EXCEPTION(db::SettingsError, ini.read(QStringLiteral("ETA"), QStringLiteral("Sunucu")));
    QVERIFY_THROWS_EXCEPTION(db::SettingsError,
                             ini.write(QStringLiteral("ETA"), QStringLiteral("Firma"), QStringLiteral("X")));
    QVERIFY_THROWS_EXCEPTION(db::SettingsError, ini.removeKey(QStringLiteral("ETA"), QStringLiteral("Sunucu")));
    QCOMPARE(contents(m_path), garbage);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("Velkoran.INI")});
}

// Qt's QSaveFile, buffered, put a file cut short by a full disk in place of the whole one.
void TestIniFile::fullDiskLeavesTheFileWhole()
{
    store(m_path, "[ETA]\r\nSunucu=A\r\n");
    const QByteArray old = contents(m_path);
    {
        // With room only for the old contents plus 10 bytes, a 200-character value cannot fit, so
        // the write must throw SettingsWriteError.
        const testsupport::FullDisk full(old.size() + 10);
        QVERIFY_THROWS_EXCEPTION(
            app::SettingsWriteError,
            IniFile(m_path).write(QStringLiteral("ETA"), QStringLiteral("SMMM"), QString(200, u'x')));
    }
    // Once the limit is gone, the old contents are still there and no partial or temporary file
    // remains.
    QCOMPARE(contents(m_path), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("Velkoran.INI")});
}

void TestIniFile::permissionsDecideHowTheFileIsWritten_data()
{
    using P = QFile::Permissions;
    QTest::addColumn<P>("folderMode");
    QTest::addColumn<P>("fileMode");
    QTest::addColumn<bool>("written");
    const P readWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const P readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    // Folders need the execute bits so the file inside can be reached.
    const P folder = readWrite | QFile::ExeOwner | QFile::ExeUser;
    const P readOnlyFolder = readOnly | QFile::ExeOwner | QFile::ExeUser;
    QTest::newRow("private file") << folder << readWrite << true;
    // The folder refuses new files but the file is writable, and the write must succeed. This
    // shows the existing file is rewritten rather than replaced by a new one.
    QTest::newRow("read-only folder, writable file") << readOnlyFolder << readWrite << true;
    // A read-only file must be refused, and its contents and mode stay as they were.
    QTest::newRow("read-only file") << folder << readOnly << false;
}

// The file keeps its mode; a read-only file is refused even where the process could override it
// (root), with a message saying what to do.
void TestIniFile::permissionsDecideHowTheFileIsWritten()
{
    QFETCH(QFile::Permissions, folderMode);
    QFETCH(QFile::Permissions, fileMode);
    QFETCH(bool, written);
    const QString folder = m_dir->filePath(QStringLiteral("ayarlar"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/Velkoran.INI");
    store(path, "[ETA]\r\nFirma=A\r\n");
    QVERIFY(QFile::setPermissions(path, fileMode));
    QVERIFY(QFile::setPermissions(folder, folderMode));
    // Gives the owner rights back even if a check fails, so the temporary folder can be deleted.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    });

    QString message;
    try {
        IniFile(path).write(QStringLiteral("ETA"), QStringLiteral("Firma"), QStringLiteral("B"));
    } catch (const app::SettingsWriteError& error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message.isEmpty(), written);
    QCOMPARE(contents(path), written ? QByteArray("[ETA]\r\nFirma=B\r\n") : QByteArray("[ETA]\r\nFirma=A\r\n"));
    // The "user" bits say what this process may do, which for root is everything.
    const auto modeBits = [](QFile::Permissions mode) { return mode.toInt() & ~0x0F00; };
    QCOMPARE(modeBits(QFile::permissions(path)), modeBits(fileMode));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Velkoran.INI")});
    if (!written)
        QVERIFY2(message.contains(QStringLiteral("salt okunur")), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
