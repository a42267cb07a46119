// Reads every #include of the program's sources and fails on one that runs against the layer order
// (the README's Layout table): a folder uses only the folders below it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The layers from the ground up. Folders of one rank do not use each other. A feature's windows
// (<feature>/gui) stand between the widget kit and app/.
const QHash<QString, int> kRanks{
    {u"db"_s, 0},        {u"report"_s, 1}, {u"source"_s, 2},  {u"mapping"_s, 3}, {u"transfer"_s, 4}, {u"journal"_s, 5},
    {u"reconcile"_s, 5}, {u"browse"_s, 6}, {u"widgets"_s, 7}, {u"app"_s, 9},     {u"tools"_s, 10},
};

// Where a file sits in the tree, reduced to its top folder and whether it lies in that folder's
// gui/.
struct Place
{
    QString folder;       // the top folder
    bool windows = false; // in the folder's gui/
};

Place placeOf(const QString& path)
{
    const QStringList parts = path.split(u'/');
    // Only the second path part can mark windows, and only when a file name follows it:
    // "report/gui/A.cpp" gives {report, true}, "tools/cli/B.h" gives {tools, false}.
    return {parts.first(), parts.size() > 2 && parts.at(1) == u"gui"_s};
}

QString describe(const Place& place)
{
    // Gives "report/gui/" or "browse/" for the messages.
    return place.folder + (place.windows ? u"/gui/"_s : u"/"_s);
}

// Why a file at `from` may not include `to` (both paths from the top of the tree), or nothing.
std::optional<QString> fault(const QString& from, const QString& to)
{
    if (!to.contains(u'/'))
        return std::nullopt; // a file of the same folder, or the generated version header
    const Place user = placeOf(from);
    const Place used = placeOf(to);
    // Both ends must be ranked; an unranked folder on either side is reported even when the other
    // side is fine, as the "unknown folder" row checks with misc/ using db/.
    for (const Place& place : {user, used}) {
        if (!kRanks.contains(place.folder))
            return u"%1 has no place in the layer order"_s.arg(describe(place));
    }
    // value() would give 0 for a missing key, but the loop above has already returned for any
    // unranked folder.
    const int userRank = kRanks.value(user.folder);
    const int usedRank = kRanks.value(used.folder);
    const QString refused = u"%1 may not use %2"_s.arg(describe(user), describe(used));
    // Same top folder on the same side of gui/ always passes; inside app/ its logic and windows
    // may use each other both ways, as the "app to its windows" and "app windows to app" rows
    // expect.
    if (user.folder == used.folder && (user.windows == used.windows || user.folder == u"app"_s))
        return std::nullopt;
    // app (9) and tools (10) may use any folder of strictly lower rank, windows included: app/gui
    // to mapping/gui passes (3 < 9), tools to app passes, app to tools is refused.
    if (userRank >= kRanks.value(u"app"_s))
        return usedRank < userRank ? std::nullopt : std::optional(refused);
    // Windows may use widgets (rank 7, above every feature), their own folder and anything of
    // strictly lower rank, so reconcile/gui to journal (both 5) and to app/gui (9) are refused.
    // Files that are not windows fall through to the last rule: only logic of strictly lower rank,
    // never a gui/, so widgets to db passes while browse to widgets and transfer to transfer/gui
    // are refused.
    if (user.windows) {
        // Its own feature, lower features and their windows, the widget kit.
        if (used.folder == u"widgets"_s || used.folder == user.folder || usedRank < userRank)
            return std::nullopt;
        return refused;
    }
    // Logic and the widget kit: only logic of a lower layer.
    return !used.windows && usedRank < userRank ? std::nullopt : std::optional(refused);
}

// Only .cpp and .h files are read; every other file under the folders is skipped.
bool isSource(const QString& path)
{
    return path.endsWith(u".cpp"_s) || path.endsWith(u".h"_s);
}

} // namespace

class TestLayerOrder : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void sourcesKeepTheOrder();
};

// Each row gives an including file, an included path and whether fault must let it pass; together
// the rows reach every branch of fault.
void TestLayerOrder::rules_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("own folder") << "mapping/A.cpp"
                                << "mapping/A.h" << true;
    QTest::newRow("down a layer") << "mapping/A.cpp"
                                  << "source/B.h" << true;
    QTest::newRow("up a layer") << "source/A.cpp"
                                << "mapping/B.h" << false;
    QTest::newRow("report engine to a feature") << "report/A.cpp"
                                                << "browse/B.h" << false;
    QTest::newRow("same rank") << "journal/A.cpp"
                               << "reconcile/B.h" << false;
    QTest::newRow("logic to the widget kit") << "browse/A.cpp"
                                             << "widgets/B.h" << false;
    QTest::newRow("logic to its windows") << "transfer/A.cpp"
                                          << "transfer/gui/B.h" << false;
    QTest::newRow("widget kit to logic") << "widgets/A.cpp"
                                         << "db/B.h" << true;
    QTest::newRow("widget kit to windows") << "widgets/A.cpp"
                                           << "browse/gui/B.h" << false;
    QTest::newRow("widget kit to app") << "widgets/A.cpp"
                                       << "app/B.h" << false;
    QTest::newRow("window to its feature") << "report/gui/A.cpp"
                                           << "report/B.h" << true;
    QTest::newRow("window to the widget kit") << "mapping/gui/A.cpp"
                                              << "widgets/B.h" << true;
    QTest::newRow("window to a lower feature's window") << "browse/gui/A.cpp"
                                                        << "report/gui/B.h" << true;
    QTest::newRow("window to a higher feature") << "mapping/gui/A.cpp"
                                                << "browse/B.h" << false;
    QTest::newRow("window to a higher feature's window") << "report/gui/A.cpp"
                                                         << "browse/gui/B.h" << false;
    QTest::newRow("window to the main window") << "reconcile/gui/A.cpp"
                                               << "app/gui/B.h" << false;
    QTest::newRow("app to its windows") << "app/main.cpp"
                                        << "app/gui/B.h" << true;
    QTest::newRow("app windows to app") << "app/gui/A.cpp"
                                        << "app/B.h" << true;
    QTest::newRow("app to a feature's window") << "app/gui/A.cpp"
                                               << "mapping/gui/B.h" << true;
    QTest::newRow("app to the tools") << "app/A.cpp"
                                      << "tools/cli/B.h" << false;
    QTest::newRow("tools to app") << "tools/cli/A.cpp"
                                  << "app/B.h" << true;
    QTest::newRow("generated header") << "journal/A.cpp"
                                      << "Version.h" << true;
    QTest::newRow("unknown folder") << "misc/A.cpp"
                                    << "db/B.h" << false;
}

void TestLayerOrder::rules()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);

    const std::optional<QString> found = fault(from, to);
    // Passes when fault gives a reason exactly for the rows marked not allowed; the message is
    // that reason, or "allowed" when a refusal was expected but none came.
    QVERIFY2(found.has_value() != allowed, qPrintable(found.value_or(u"allowed"_s)));
}

void TestLayerOrder::sourcesKeepTheOrder()
{
    // The tree's root comes from the VELKORAN_SOURCE_DIR macro, so the test reads the sources
    // themselves, not the build folder.
    const QDir root(QStringLiteral(VELKORAN_SOURCE_DIR));
    // Only quoted includes are captured (group 1 is the text between the quotes), so angle-bracket
    // includes of Qt and the standard library are never judged. MultilineOption lets ^ match at
    // each line start, and spaces around # are allowed.
    static const QRegularExpression include(uR"re(^\s*#\s*include\s*"([^"]+)")re"_s,
                                            QRegularExpression::MultilineOption);
    QStringList faults;
    int files = 0;
    for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // tests, build* and hidden folders are left out; any other top folder is scanned, so a new
        // folder missing from kRanks fails on its first include that names a folder.
        if (top == u"tests"_s || top.startsWith(u"build"_s) || top.startsWith(u'.'))
            continue;
        QDirIterator it(root.filePath(top), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // Made relative to the root so the first part is the top folder, the same form in
            // which includes are written and placeOf expects.
            const QString path = root.relativeFilePath(it.next());
            if (!isSource(path))
                continue;
            QFile file(it.filePath());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = include.globalMatch(text); match.hasNext();) {
                const QString included = match.next().captured(1);
                if (const std::optional<QString> why = fault(path, included))
                    faults.append(u"%1 includes %2: %3"_s.arg(path, included, *why));
            }
        }
    }
    // Guards against a wrong root: with 100 files or fewer the test fails instead of passing with
    // almost nothing checked.
    QVERIFY2(files > 100, qPrintable(u"only %1 source files found under %2"_s.arg(files).arg(root.path())));
    // All faults are gathered first so one run lists every bad include, one per line.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestLayerOrder)
#include "tst_layerorder.moc"
