/*
 * Reads and writes the program's settings file and keeps passwords in the credential store
 * instead. The kConnectionEntries table drives both read and writeLogin through member pointers
 * into LoginSettings, so both walk the same keys in the same order. The password rows are sent to
 * readPassword or movePasswordOutOfFile instead. A password's store key is built from the server
 * and user of the same section, which the table fills first. m_toldNoStore lasts as long as the
 * object, so the missing-store notice is given once.
 */
#include "app/SettingsFile.h"

#include "app/CredentialStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace app {

namespace {

const QString kEta = QStringLiteral("ETA");
const QString kVega = QStringLiteral("VEGA");
const QString kLogin = QStringLiteral("Login");
const QString kPassword = QStringLiteral("Parola");

// section refers to one of the namespace constants above, which live as long as the table. field
// points at the LoginSettings member the key reads into or writes from.
struct Entry
{
    const QString& section;
    QString key;
    QString LoginSettings::*field;
};

// The connection fields in the order the file is read and written; the password rows mark where
// the password is handled, though it never reaches the file.
const Entry kConnectionEntries[] = {
    {kEta, QStringLiteral("Sunucu"), &LoginSettings::etaServer},
    {kEta, QStringLiteral("Kullanici"), &LoginSettings::etaUser},
    {kEta, kPassword, &LoginSettings::etaPassword},
    {kEta, QStringLiteral("Firma"), &LoginSettings::etaFirm},
    {kEta, QStringLiteral("Donem"), &LoginSettings::etaPeriod},
    {kVega, QStringLiteral("Sunucu"), &LoginSettings::vegaServer},
    {kVega, QStringLiteral("Kullanici"), &LoginSettings::vegaUser},
    {kVega, kPassword, &LoginSettings::vegaPassword},
    {kVega, QStringLiteral("Firma"), &LoginSettings::vegaDatabase},
    {kVega, QStringLiteral("Donem"), &LoginSettings::vegaFirmPrefix},
    {kVega, QStringLiteral("DonemYil"), &LoginSettings::vegaPeriodPrefix},
};

const Entry kSeries{kVega, QStringLiteral("Seri"), &LoginSettings::series};
const Entry kAccountant{kEta, QStringLiteral("SMMM"), &LoginSettings::accountant};
const Entry kMonth{kEta, QStringLiteral("AY"), &LoginSettings::month};

// Any section other than kEta gets the VEGA key. Example: etaServer "srv" and etaUser "sa" give
// "ETA/srv/sa".
QString storeKeyFor(const QString& section, const LoginSettings& s)
{
    return section == kEta ? SettingsFile::credentialKey(kEta, s.etaServer, s.etaUser)
                           : SettingsFile::credentialKey(kVega, s.vegaServer, s.vegaUser);
}

} // namespace

// The store is held by reference, so it must outlive this object.
SettingsFile::SettingsFile(QString path, CredentialStore& store) : m_ini(std::move(path)), m_store(store) {}

QString SettingsFile::locate(const QString& given)
{
    // An empty path, which is the default argument, means the file beside the program.
    return given.isEmpty() ? besideProgram() : given;
}

QString SettingsFile::besideProgram()
{
    return besideProgram(QCoreApplication::applicationFilePath());
}

QString SettingsFile::besideProgram(const QString& programPath)
{
    const QFileInfo program(programPath);
    // Example: "C:/x/Velkoran-cli.exe" has the suffix "exe", so the name is "Velkoran-cli". A file
    // name with no suffix is kept whole.
    QString name = program.suffix().isEmpty() ? program.fileName() : program.completeBaseName();
    const QLatin1StringView commandLine("-cli");
    // The match ignores case. The length check keeps a program named only "-cli" from ending up
    // with an empty name. Example: "Velkoran-cli" becomes "Velkoran", giving "Velkoran.INI" in the
    // program's folder.
    if (name.endsWith(commandLine, Qt::CaseInsensitive) && name.size() > commandLine.size())
        name.chop(commandLine.size());
    return program.dir().filePath(name + QStringLiteral(".INI"));
}

QString SettingsFile::credentialKey(const QString& side, const QString& server, const QString& user)
{
    return side + QLatin1Char('/') + server + QLatin1Char('/') + user;
}

namespace {

// A whole number above 0, or the default: a mistyped value must not stop a run.
int positiveNumber(const QString& text, int defaultValue)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Example: " 25 " gives 25, while "0", "-3", "abc" or an empty text give defaultValue.
    return ok && value > 0 ? value : defaultValue;
}

} // namespace

LoginSettings SettingsFile::read() const
{
    // The file is loaded once and every value below comes from this snapshot. Password moves write
    // straight through m_ini and do not change it.
    const IniContents ini = m_ini.load();
    LoginSettings s;
    // The table runs in order, so a section's server and user are already filled when its password
    // row builds the store key from them.
    for (const Entry& entry : kConnectionEntries) {
        QString& field = s.*entry.field;
        if (entry.key == kPassword)
            field = readPassword(ini, entry.section, storeKeyFor(entry.section, s));
        else
            field = ini.value(entry.section, entry.key, field);
    }
    for (const Entry* entry : {&kSeries, &kAccountant, &kMonth})
        s.*entry->field = ini.value(entry->section, entry->key, s.*entry->field);
    s.odbcDriver = ini.value(QStringLiteral("Baglanti"), QStringLiteral("OdbcSurucu"), s.odbcDriver);
    // Only a plain "no" turns encryption off; any other value keeps the safe default.
    const QString encryption = ini.value(QStringLiteral("Baglanti"), QStringLiteral("Sifreleme"), QString());
    // Example: "Hayir", " HAYIR " or "hayır" give false. An absent key or "Evet" gives true.
    s.encrypted =
        !QStringList{QStringLiteral("hayir"), QStringLiteral("hayır")}.contains(encryption.trimmed().toLower());
    // Only "Aktarma", ignoring case and surrounding spaces, sets holding on. Any other text,
    // including none, leaves it off.
    s.holdUnmatchedLines = ini.value(QStringLiteral("Aktarim"), QStringLiteral("EslesmesizSatir"))
                               .trimmed()
                               .compare(QStringLiteral("Aktarma"), Qt::CaseInsensitive) == 0;
    s.batchSize = positiveNumber(ini.value(QStringLiteral("Aktarim"), QStringLiteral("Parti")), s.batchSize);
    s.batchMilliseconds =
        positiveNumber(ini.value(QStringLiteral("Aktarim"), QStringLiteral("PartiSuresi")), s.batchMilliseconds);
    return s;
}

QStringList SettingsFile::writeLogin(const LoginSettings& settings, QDate today) const
{
    QStringList notices;
    // The developer key is written first on every login.
    m_ini.write(kLogin, QStringLiteral("Geliştirici"), QString::fromUtf8(kDeveloper));
    for (const Entry& entry : kConnectionEntries) {
        if (entry.key == kPassword)
            notices += movePasswordOutOfFile(entry.section, settings);
        else
            m_ini.write(entry.section, entry.key, settings.*entry.field);
    }
    // The date text follows the short format of whichever locale is in force, so it varies between
    // machines.
    m_ini.write(kLogin, QStringLiteral("LastLogin "), QLocale().toString(today, QLocale::ShortFormat));
    return notices;
}

// The login succeeded, so the password typed is the right one: it goes to the store, and a plain
// one never stays in the file. Where the store cannot keep it, the operator is told.
QStringList SettingsFile::movePasswordOutOfFile(const QString& section, const LoginSettings& settings) const
{
    const QString& password = section == kEta ? settings.etaPassword : settings.vegaPassword;
    // An empty password removes the stored entry for this server and user.
    const bool stored = savePassword(storeKeyFor(section, settings), password);
    // Checked before the removal, so the last notice can say that a plain password left the file.
    const bool hadPlain = m_ini.contains(section, kPassword);
    // The plain key goes whether or not the store accepted the password.
    m_ini.removeKey(section, kPassword);
    QStringList notices;
    if (stored || password.isEmpty())
        return notices;
    if (!m_store.available()) {
        // The flag is mutable so that this const method can record the notice. When both sections
        // fail, ETA's row tells the operator, and VEGA's row and later logins stay quiet.
        if (!m_toldNoStore)
            notices << QStringLiteral("Bu sistemde parola deposu yok: parolalar hatırlanmayacak, her girişte "
                                      "yeniden yazılmalı.");
        m_toldNoStore = true;
    } else {
        // The store exists but refused this password, and that is reported for each section.
        notices << QStringLiteral("Parola deposu %1 parolasını kabul etmedi: parola hatırlanmayacak.").arg(section);
    }
    if (hadPlain)
        notices << QStringLiteral("Ayarlar dosyasındaki açık %1 parolası kaldırıldı: parolalar dosyada açık metin "
                                  "olarak tutulmaz ve parola deposuna da yazılamadı.")
                       .arg(section);
    return notices;
}

void SettingsFile::writeListing(const QString& series, const QString& accountant, const QString& monthText) const
{
    // Uses the same section and key as read(), so the next read picks up what is written here.
    m_ini.write(kSeries.section, kSeries.key, series);
    m_ini.write(kAccountant.section, kAccountant.key, accountant);
    m_ini.write(kMonth.section, kMonth.key, monthText);
}

// A plain password from an older file wins; it leaves the file only once the store holds it.
QString SettingsFile::readPassword(const IniContents& ini, const QString& section, const QString& storeKey) const
{
    // Without a plain key, the value comes from the store, or is empty when the store holds
    // nothing under that key.
    if (!ini.contains(section, kPassword))
        return m_store.read(storeKey).value_or(QString());
    const QString plain = ini.value(section, kPassword);
    // The plain key is removed only once the store holds the password. Otherwise it stays, and the
    // same move is tried at the next start.
    if (savePassword(storeKey, plain)) {
        try {
            m_ini.removeKey(section, kPassword);
        } catch (const SettingsWriteError&) {
            // Reading never fails; the key is moved again at the next start.
        }
    }
    // The plain value is used whether or not it could be moved.
    return plain;
}

bool SettingsFile::savePassword(const QString& storeKey, const QString& password) const
{
    if (!m_store.available())
        return false;
    // An empty password clears the store entry rather than writing an empty one. The result is
    // whatever the store reports.
    return password.isEmpty() ? m_store.remove(storeKey) : m_store.write(storeKey, password);
}

} // namespace app
