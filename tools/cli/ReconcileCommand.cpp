/*
 * Implements the reconcile command. runReconcile() takes --settings and --month through
 * parseCommand(), then checks the month and that the settings file exists. reconcileMonth() opens
 * both databases read-only and compares the month's VEGA invoices with their ETA bookings through
 * reconcile::Reconciliation. It also passes along the bookings recorded in the default journal
 * folder by app::recordedBookings(). One line per difference and a summary line go to standard
 * output, and the exit code is 0 when the records agree, 3 when they differ and 1 on an error.
 */
#include "tools/cli/ReconcileCommand.h"

#include "app/KeychainCredentialStore.h"
#include "app/RecordedBookings.h"
#include "db/SqlError.h"
#include "journal/RunJournal.h"
#include "reconcile/Reconciliation.h"
#include "tools/cli/CliSettings.h"
#include "tools/cli/CliSupport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// 3 stays apart from fail()'s 1 and from the transfer command's 2, so a script can tell
// differences from errors.
constexpr int kDifferencesFound = 3;

QString usage()
{
    return u"Kullanım: velkoran-cli reconcile --settings DOSYA --month AY\n"
           u"\n"
           u"Ayın VEGA satış faturalarını ETA'daki kayıtlarıyla karşılaştırır (belge no, cari hesap ve tarih\n"
           u"ile). Programın o ay ETA'ya yazdığı ve aktarım günlüğünde aktarıldı görünen her fatura VEGA'da\n"
           u"da aranır: sonradan iptal, iade, silme ya da başka aya taşıma, ETA'da değişen ya da silinen\n"
           u"fatura satırları ve cari hareket de fark olarak yazılır. Her fark için sekmeyle ayrılmış bir\n"
           u"satır yazar (tür, belge no, cari, VEGA değeri, ETA değeri), en sonda bir özet satırı. Hiçbir şey\n"
           u"yazmaz, değiştirmez.\n"
           u"\n"
           u"Çıkış durumu: 0 kayıtlar tutuyor, 3 fark var, 1 hata.\n"
           u"\n"
           u"Seçenekler:\n"
           u"  --settings DOSYA  Programın ayar dosyası (bağlantılar buradan okunur).\n"
           u"  --month AY        1 ile 12 arasında ay.\n"
           u"  -h, --help        Bu yardımı gösterir.\n"_s;
}

int reconcileMonth(const QString& settingsPath, int month)
{
    app::KeychainCredentialStore store;
    CommandSession command(settingsPath, store);
    app::Session& session = command.session();
    // Both connections are opened read-only, so reconciling changes nothing.
    session.open(db::FileAccess::ReadOnly);
    reconcile::Reconciliation reconciliation(session.eta(), session.vega(), session.vegaPrefixes());
    const reconcile::ReconciliationResult result = reconciliation.compare(
        month, app::recordedBookings(journal::RunJournal::defaultFolder(), session.books(), month));
    QTextStream out(stdout);
    for (const reconcile::Difference& difference : result.differences)
        out << difference.line() << '\n';
    out << result.summaryLine() << '\n';
    // The summary line is printed in both cases, and only the exit code carries the verdict.
    return result.agree() ? 0 : kDifferencesFound;
}

} // namespace

int runReconcile()
{
    const QCommandLineOption settings{u"settings"_s, u"Ayar dosyası."_s, u"DOSYA"_s};
    const QCommandLineOption month{u"month"_s, u"Ay."_s, u"AY"_s};
    QCommandLineParser parser;
    parser.addOptions({settings, month});
    // Both options are required, so parseCommand() reports whichever one is missing.
    if (const auto ended = parseCommand(parser, u"reconcile"_s, usage(), {&settings, &month}))
        return *ended;
    const std::optional<int> monthNumber = parseMonth(parser.value(month));
    if (!monthNumber)
        return fail(badMonth(parser.value(month)));
    // The file is checked before the keychain store is created or any connection is opened.
    if (!QFileInfo::exists(parser.value(settings)))
        return fail(u"Ayar dosyası bulunamadı: '%1'"_s.arg(QDir::toNativeSeparators(parser.value(settings))));
    try {
        return reconcileMonth(parser.value(settings), *monthNumber);
    } catch (const db::SqlError& error) {
        return fail(errorText(error));
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
}

} // namespace cli
