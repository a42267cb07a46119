#include "app/KeychainCredentialStore.h"

#include <QTest>

// Runs twice: without a session bus no credential store may be claimed and nothing may fail;
// with a Secret Service on a private session bus a secret must come back as written.
class TestKeychainCredentialStore : public QObject
{
    Q_OBJECT

private slots:
    void secretsFollowTheBackend();
};

void TestKeychainCredentialStore::secretsFollowTheBackend()
{
    const bool expected = qEnvironmentVariable("VELKORAN_EXPECT_KEYCHAIN") == QLatin1String("1");
    app::KeychainCredentialStore store(QStringLiteral("Velkoran-test"));
    const QString key = QStringLiteral("ETA/SUNUCU\\ETA/muhasebe");
    const QString secret = QStringLiteral("şifre;=}1");

    QCOMPARE(store.available(), expected);
    QCOMPARE(store.write(key, secret), expected);
    QCOMPARE(store.read(key), expected ? std::optional<QString>(secret) : std::nullopt);
    QCOMPARE(store.remove(key), expected);
    QCOMPARE(store.read(key), std::nullopt);
}

QTEST_GUILESS_MAIN(TestKeychainCredentialStore)
#include "tst_keychaincredentialstore.moc"
