#include "db/Connection.h"
#include "db/SqlError.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr quint8 kPrelogin = 0x12;
constexpr quint8 kLogin7 = 0x10;
// The login packet of TDS 4.2 and 5.0, which a driver trying older protocols might fall back to.
constexpr quint8 kOldLogin = 0x02;

// A SQL Server on 127.0.0.1 that answers every PRELOGIN with ENCRYPTION=NOT_SUP, as an old server
// without a certificate does, and notes the type of every packet it receives.
class DecliningServer
{
public:
    DecliningServer()
    {
        std::promise<quint16> port;
        std::future<quint16> listening = port.get_future();
        m_thread = std::thread([this, &port] { serve(port); });
        m_port = listening.get();
    }
    ~DecliningServer()
    {
        m_stop = true;
        m_thread.join();
    }

    quint16 port() const { return m_port; }
    QList<quint8> packetTypes() const
    {
        std::lock_guard lock(m_mutex);
        return m_types;
    }

private:
    void serve(std::promise<quint16>& port)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        port.set_value(server.serverPort());
        while (!m_stop) {
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> client(server.nextPendingConnection());
            talk(*client);
        }
    }

    // Reads packets until the client goes; a login packet ends the talk at once.
    void talk(QTcpSocket& client)
    {
        while (!m_stop) {
            const QByteArray header = readExactly(client, 8);
            if (header.size() < 8)
                return;
            const quint8 type = quint8(header.at(0));
            const int length = (quint8(header.at(2)) << 8) | quint8(header.at(3));
            readExactly(client, length - 8);
            {
                std::lock_guard lock(m_mutex);
                m_types.append(type);
            }
            if (type != kPrelogin)
                return;
            client.write(preloginReply());
            client.waitForBytesWritten(1000);
        }
    }

    static QByteArray readExactly(QTcpSocket& client, int size)
    {
        QByteArray bytes;
        while (bytes.size() < size) {
            if (client.bytesAvailable() == 0 && !client.waitForReadyRead(3000))
                break;
            bytes += client.read(size - bytes.size());
        }
        return bytes;
    }

    // VERSION (15.0.2000), ENCRYPTION = NOT_SUP (2), terminator; offsets count from the payload's start.
    static QByteArray preloginReply()
    {
        const QByteArray payload = QByteArray::fromHex("00000b0006"
                                                       "0100110001"
                                                       "ff"
                                                       "0f0007d00000"
                                                       "02");
        QByteArray packet = QByteArray::fromHex("0401");
        const int length = 8 + payload.size();
        packet.append(char(length >> 8)).append(char(length & 0xff));
        packet.append(QByteArray::fromHex("00000100"));
        return packet + payload;
    }

    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    QList<quint8> m_types;
};

} // namespace

class TestEncryptedLogin : public QObject
{
    Q_OBJECT

private slots:
    void noLoginReachesAServerThatDeclinesEncryption_data();
    void noLoginReachesAServerThatDeclinesEncryption();
};

void TestEncryptedLogin::noLoginReachesAServerThatDeclinesEncryption_data()
{
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("encryption required") << true;
    // The plain connection an old server needs: the login goes out, which shows the server is reached.
    QTest::newRow("encryption off") << false;
}

// Through Qt's ODBC driver and FreeTDS, as the program reaches SQL Server.
void TestEncryptedLogin::noLoginReachesAServerThatDeclinesEncryption()
{
    QFETCH(bool, encrypted);
    DecliningServer server;
    db::ConnectionSettings settings;
    settings.server = u"127.0.0.1,%1"_s.arg(server.port());
    settings.database = u"ETA_DEMO_2026"_s;
    settings.user = u"sa"_s;
    settings.password = u"gizli-parola"_s;
    settings.odbcDriver = u"FreeTDS"_s;
    settings.encrypted = encrypted;
    db::Connection connection(u"declined"_s, db::Connection::Role::Eta);
    QVERIFY_THROWS_EXCEPTION(db::SqlError, connection.open(settings));

    const QList<quint8> types = server.packetTypes();
    QVERIFY2(types.contains(kPrelogin), "the driver never reached the server");
    if (encrypted) {
        QVERIFY(!types.contains(kLogin7));
        QVERIFY(!types.contains(kOldLogin));
    } else {
        QVERIFY(types.contains(kLogin7));
    }
}

QTEST_GUILESS_MAIN(TestEncryptedLogin)
#include "tst_encryptedlogin.moc"
