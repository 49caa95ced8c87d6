#include "netduel/tcp_link.h"

#include <QFile>
#include <QCoreApplication>

#include <dlfcn.h>

namespace NetDuel {
namespace {

struct LoadedModule {
    TcpModule::MakeConnection make = nullptr;
    QString failure;
};

// The sockets' module, loaded once, from the program's own folder.
const LoadedModule& tcpModule()
{
    static const LoadedModule loaded = [] {
        LoadedModule module;
        const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/')
                             + QLatin1String(TcpModule::kFileName);
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            module.make = reinterpret_cast<TcpModule::MakeConnection>(dlsym(handle, TcpModule::kMakeConnection));
        if (!module.make)
            // dlerror() names the file and says what went wrong.
            module.failure = QStringLiteral("cannot load %1").arg(QString::fromLocal8Bit(dlerror()));
        return module;
    }();
    return loaded;
}

std::unique_ptr<TcpConnection> newConnection()
{
    const LoadedModule& module = tcpModule();
    return std::unique_ptr<TcpConnection>(module.make ? module.make() : nullptr);
}

} // namespace

TcpLink::TcpLink(QObject* parent)
    : Link(parent)
    , m_connection(newConnection())
{
    if (!m_connection)
        return;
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
    const std::unique_ptr<TcpConnection> connection = newConnection();
    return connection ? connection->firstLocalIp() : QStringLiteral("127.0.0.1");
}

QString TcpLink::localIp() const
{
    return m_connection ? m_connection->firstLocalIp() : QStringLiteral("127.0.0.1");
}

void TcpLink::setLocalPort(quint16 port)
{
    m_localPort = port;
    if (m_connection)
        m_connection->setLocalPort(port);
}

quint16 TcpLink::localPort() const
{
    return m_connection ? m_connection->localPort() : m_localPort;
}

void TcpLink::reportNoModule(TcpConnection::Failure kind)
{
    forgetReports();
    reportFailure(static_cast<int>(kind), tcpModule().failure);
}

void TcpLink::listen()
{
    if (!m_connection)
        return reportNoModule(TcpConnection::Failure::ListenFailed);
    m_connection->listen();
}

void TcpLink::accept(int requestId)
{
    if (m_connection)
        m_connection->accept(requestId);
}

void TcpLink::setRemoteHost(const QString& host)
{
    m_remoteHost = host;
    if (m_connection)
        m_connection->setRemoteHost(host);
}

QString TcpLink::remoteHost() const
{
    return m_connection ? m_connection->remoteHost() : m_remoteHost;
}

void TcpLink::setRemotePort(quint16 port)
{
    m_remotePort = port;
    if (m_connection)
        m_connection->setRemotePort(port);
}

quint16 TcpLink::remotePort() const
{
    return m_connection ? m_connection->remotePort() : m_remotePort;
}

void TcpLink::connectToHost()
{
    if (!m_connection)
        return reportNoModule(TcpConnection::Failure::ConnectFailed);
    m_connection->connectToHost();
}

Link::State TcpLink::state() const
{
    if (!m_connection)
        return State::Closed;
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
    if (m_connection)
        m_connection->close();
}

void TcpLink::sendData(const QByteArray& bytes)
{
    if (m_connection)
        m_connection->sendData(bytes);
}

QByteArray TcpLink::getData(qint64 maxBytes)
{
    return m_connection ? m_connection->getData(maxBytes) : QByteArray();
}

bool TcpLink::lowDelay() const
{
    return m_connection && m_connection->lowDelay();
}

} // namespace NetDuel
