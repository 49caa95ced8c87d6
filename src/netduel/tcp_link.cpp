#include "netduel/tcp_link.h"

#include "common/on_demand_library.h"

namespace NetDuel {
namespace {

// Stands in for the sockets when their module cannot be loaded: it keeps what is set and stays
// closed, and listening or connecting reports why.
class UnloadedConnection : public TcpConnection {
public:
    explicit UnloadedConnection(QString failure)
        : m_failure(std::move(failure))
    {
    }

    QString firstLocalIp() const override { return QStringLiteral("127.0.0.1"); }
    void setLocalPort(quint16 port) override { m_localPort = port; }
    quint16 localPort() const override { return m_localPort; }
    void listen() override { fail(Failure::ListenFailed); }
    void accept(int) override {}
    void setRemoteHost(const QString& host) override { m_remoteHost = host; }
    QString remoteHost() const override { return m_remoteHost; }
    void setRemotePort(quint16 port) override { m_remotePort = port; }
    quint16 remotePort() const override { return m_remotePort; }
    void connectToHost() override { fail(Failure::ConnectFailed); }
    State state() const override { return State::Closed; }
    void close() override {}
    void sendData(const QByteArray&) override {}
    QByteArray getData(qint64) override { return {}; }
    bool lowDelay() const override { return false; }

private:
    void fail(Failure kind)
    {
        if (onBegin)
            onBegin();
        if (onFailure)
            onFailure(kind, m_failure);
    }

    QString m_failure;
    quint16 m_localPort = 0;
    quint16 m_remotePort = 0;
    QString m_remoteHost;
};

// The sockets, from their module beside the program, loaded with the first link.
std::unique_ptr<TcpConnection> newConnection()
{
    QString failure;
    const auto make = OnDemandLibrary::module(TcpModule::kFileName)
                          .function<TcpModule::MakeConnection>(TcpModule::kMakeConnection, &failure);
    if (make)
        return std::unique_ptr<TcpConnection>(make());
    return std::make_unique<UnloadedConnection>(failure);
}

} // namespace

TcpLink::TcpLink(QObject* parent)
    : Link(parent)
    , m_connection(newConnection())
{
    TcpConnection& connection = *m_connection;
    connection.onBegin = [this] { forgetReports(); };
    connection.onConnectionRequest = [this](int requestId) { raiseConnectionRequest(requestId); };
    connection.onConnected = [this] { raiseConnected(); };
    connection.onDataArrival = [this](qint64 bytesTotal) { raiseDataArrival(bytesTotal); };
    connection.onClosed = [this] { raiseClosed(); };
    connection.onFailure = [this](TcpConnection::Failure kind, const QString& message) {
        reportFailure(static_cast<int>(kind), message);
    };
    connection.closeExpected = [this] { return Link::closeExpected(); };
}

TcpLink::~TcpLink()
{
    close();
    // The sockets go first; nothing they do reaches this link any more.
    m_connection.reset();
}

QString TcpLink::firstLocalIp()
{
    return newConnection()->firstLocalIp();
}

QString TcpLink::localIp() const
{
    return m_connection->firstLocalIp();
}

void TcpLink::setLocalPort(quint16 port)
{
    m_connection->setLocalPort(port);
}

quint16 TcpLink::localPort() const
{
    return m_connection->localPort();
}

void TcpLink::listen()
{
    m_connection->listen();
}

void TcpLink::accept(int requestId)
{
    m_connection->accept(requestId);
}

void TcpLink::setRemoteHost(const QString& host)
{
    m_connection->setRemoteHost(host);
}

QString TcpLink::remoteHost() const
{
    return m_connection->remoteHost();
}

void TcpLink::setRemotePort(quint16 port)
{
    m_connection->setRemotePort(port);
}

quint16 TcpLink::remotePort() const
{
    return m_connection->remotePort();
}

void TcpLink::connectToHost()
{
    m_connection->connectToHost();
}

Link::State TcpLink::state() const
{
    switch (m_connection->state()) {
    case TcpConnection::State::Listening:
        return State::Listening;
    case TcpConnection::State::Connecting:
        return State::Connecting;
    case TcpConnection::State::Connected:
        return State::Connected;
    case TcpConnection::State::Closed:
        break;
    }
    return State::Closed;
}

void TcpLink::close()
{
    m_connection->close();
}

void TcpLink::sendData(const QByteArray& bytes)
{
    m_connection->sendData(bytes);
}

QByteArray TcpLink::getData(qint64 maxBytes)
{
    return m_connection->getData(maxBytes);
}

bool TcpLink::lowDelay() const
{
    return m_connection->lowDelay();
}

} // namespace NetDuel
