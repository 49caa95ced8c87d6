// The duel's TCP connection over Qt Network, built as a module of its own and loaded with the
// first network duel (netduel/tcp_connection.h). The host listens on every IPv4 interface and
// takes the first caller it accepts; the guest connects from any free port. The connection sends
// without delay (no Nagle wait) and holds bounded buffers both ways.
#include "netduel/tcp_connection.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace NetDuel {
namespace {

// One connection object holds either a listening server with its waiting callers or a single
// socket (an accepted caller or an outgoing connection). It reports every event through the
// callbacks it inherits from TcpConnection. The server and sockets are its Qt children.
class QtTcpConnection : public QObject, public TcpConnection {
public:
    // Closing here stops the server and disconnects the socket, so the other side sees the
    // connection end.
    ~QtTcpConnection() override;

    static QString firstIpv4();

    QString firstLocalIp() const override { return firstIpv4(); }
    void setLocalPort(quint16 port) override;
    quint16 localPort() const override;
    void listen() override;
    void accept(int requestId) override;
    void setRemoteHost(const QString& host) override;
    QString remoteHost() const override;
    void setRemotePort(quint16 port) override;
    quint16 remotePort() const override;
    void connectToHost() override;
    State state() const override;
    void close() override;
    void sendData(const QByteArray& bytes) override;
    QByteArray getData(qint64 maxBytes) override;
    bool lowDelay() const override;

private:
    using enum Failure;

    void takeCallers();
    void adopt(QTcpSocket* socket);
    // Closes the server and turns away every caller not yet accepted.
    void stopListening();
    void dropPendingCallers();
    void onSocketError(QAbstractSocket::SocketError error);
    void onDisconnected();

    // Tells TcpLink what happened, if it listens.
    template <class Callback, class... Args>
    static void raise(const Callback& callback, Args&&... args)
    {
        if (callback)
            callback(std::forward<Args>(args)...);
    }
    // True only when the closeExpected callback is set and returns true; it mutes the failure
    // report when the peer closes the connection.
    bool leaving() const { return closeExpected && closeExpected(); }

    QTcpServer* m_server = nullptr;
    QTcpSocket* m_socket = nullptr;
    // Becomes true once a connection exists. Errors before that count as ConnectFailed, and
    // onClosed is raised only for a connection that was actually made.
    bool m_wasConnected = false;
    // Callers waiting to be accepted, keyed by request id. A QPointer becomes null if its socket
    // is deleted in the meantime.
    QHash<int, QPointer<QTcpSocket>> m_callers;
    // Ids are never reset, not even by close, so an id from an earlier listen cannot match a new
    // caller.
    int m_nextRequest = 1;
    quint16 m_localPort = 0;
    quint16 m_remotePort = 0;
    QString m_remoteHost;
};

QtTcpConnection::~QtTcpConnection()
{
    close();
}

QString QtTcpConnection::firstIpv4()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                return address.toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}

void QtTcpConnection::setLocalPort(quint16 port)
{
    m_localPort = port;
}

// Prefers the port actually in use: the listening server's, then the live socket's, and only then
// the stored value. For example, after setLocalPort(0) and listen(), it returns the port the
// system picked.
quint16 QtTcpConnection::localPort() const
{
    if (m_server && m_server->isListening())
        return m_server->serverPort();
    if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
        return m_socket->localPort();
    return m_localPort;
}

void QtTcpConnection::setRemoteHost(const QString& host)
{
    m_remoteHost = host;
}

QString QtTcpConnection::remoteHost() const
{
    return m_remoteHost;
}

void QtTcpConnection::setRemotePort(quint16 port)
{
    m_remotePort = port;
}

quint16 QtTcpConnection::remotePort() const
{
    return m_remotePort;
}

// A live socket takes precedence over the server. A socket that is closing or unconnected falls
// through to Listening or Closed.
TcpConnection::State QtTcpConnection::state() const
{
    if (m_socket) {
        switch (m_socket->state()) {
        case QAbstractSocket::ConnectedState:
            return State::Connected;
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState:
            return State::Connecting;
        default:
            break;
        }
    }
    if (m_server && m_server->isListening())
        return State::Listening;
    return State::Closed;
}

// Any earlier connection is closed first. If listening fails, the server is deleted and nulled so
// state() reports Closed.
void QtTcpConnection::listen()
{
    close();
    raise(onBegin);
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &QtTcpConnection::takeCallers);
    if (!m_server->listen(QHostAddress::AnyIPv4, m_localPort)) {
        // The reason is read before the server is deleted.
        const QString reason = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        raise(onFailure, ListenFailed,
                      QStringLiteral("could not listen on port %1: %2").arg(m_localPort).arg(reason));
    }
}

// Each caller waits, with a number of its own, until the race screen accepts one.
void QtTcpConnection::takeCallers()
{
    // m_server is checked on every pass because an onConnectionRequest handler may call accept,
    // which nulls it and ends the loop.
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* caller = m_server->nextPendingConnection();
        // Re-parenting keeps the caller alive after the server it came from is deleted.
        caller->setParent(this);
        const int requestId = m_nextRequest++;
        m_callers.insert(requestId, caller);
        raise(onConnectionRequest, requestId);
    }
}

void QtTcpConnection::accept(int requestId)
{
    // take() removes the caller before stopListening runs, so it is not dropped with the others.
    // An unknown, reused or deleted id does nothing.
    QPointer<QTcpSocket> caller = m_callers.take(requestId);
    if (!caller)
        return;
    // The accepted connection takes the link's place: no one else can join.
    stopListening();
    adopt(caller);
    // Forced on after adopt, which sets it from the socket's state, so that a caller who already
    // hung up still produces onClosed.
    m_wasConnected = true;
    m_remoteHost = caller->peerAddress().toString();
    m_remotePort = caller->peerPort();
    // Whatever the caller sent, or whether it hung up, before it was accepted comes next.
    QTimer::singleShot(0, this, [this, socket = QPointer<QTcpSocket>(caller)] {
        // The socket may have been deleted, or replaced by close or a new connection, before this
        // runs.
        if (!socket || socket != m_socket)
            return;
        if (m_socket->bytesAvailable() > 0)
            raise(onDataArrival, m_socket->bytesAvailable());
        // m_socket is checked again because the onDataArrival handler may close the connection.
        if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
            onDisconnected();
    });
}

void QtTcpConnection::stopListening()
{
    if (m_server) {
        // Detaching before closing means no further newConnection reaches takeCallers. deleteLater
        // is used because this can run while the server's own signal is being handled.
        m_server->disconnect(this);
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
    dropPendingCallers();
}

void QtTcpConnection::dropPendingCallers()
{
    for (const QPointer<QTcpSocket>& caller : std::as_const(m_callers)) {
        if (caller) {
            caller->disconnect(this);
            // abort drops each waiting caller at once, without sending anything.
            caller->abort();
            caller->deleteLater();
        }
    }
    m_callers.clear();
}

void QtTcpConnection::adopt(QTcpSocket* socket)
{
    m_socket = socket;
    // An accepted caller is usually already connected. A new outgoing socket starts unconnected
    // and turns true in the connected handler.
    m_wasConnected = socket->state() == QAbstractSocket::ConnectedState;
    // The read buffer bound keeps unread incoming data from growing without limit.
    socket->setReadBufferSize(kReadBufferBytes);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        if (m_socket)
            raise(onDataArrival, m_socket->bytesAvailable());
    });
    connect(socket, &QTcpSocket::errorOccurred, this, &QtTcpConnection::onSocketError);
    connect(socket, &QTcpSocket::disconnected, this, &QtTcpConnection::onDisconnected);
    connect(socket, &QTcpSocket::connected, this, [this] {
        m_wasConnected = true;
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        raise(onConnected);
    });
}

void QtTcpConnection::connectToHost()
{
    close();
    raise(onBegin);
    auto* socket = new QTcpSocket(this);
    adopt(socket);
    // Only a nonzero local port is bound; with zero, the system chooses the outgoing port.
    if (m_localPort != 0)
        socket->bind(QHostAddress::AnyIPv4, m_localPort);
    socket->connectToHost(m_remoteHost, m_remotePort);
}

void QtTcpConnection::onSocketError(QAbstractSocket::SocketError error)
{
    if (!m_socket)
        return;
    const QString reason = m_socket->errorString();
    // Three cases: never connected gives ConnectFailed with host and port; a peer close gives
    // ConnectionLost unless we are leaving; any other error gives ConnectionLost with Qt's reason.
    if (!m_wasConnected) {
        raise(onFailure, ConnectFailed, QStringLiteral("could not connect to %1 port %2: %3")
                                         .arg(m_remoteHost)
                                         .arg(m_remotePort)
                                         .arg(reason));
    } else if (error == QAbstractSocket::RemoteHostClosedError) {
        if (!leaving())
            raise(onFailure, ConnectionLost, QStringLiteral("the other machine closed the connection"));
    } else {
        raise(onFailure, ConnectionLost, QStringLiteral("the connection broke: %1").arg(reason));
    }
}

void QtTcpConnection::onDisconnected()
{
    if (!m_wasConnected)
        return;
    // Cleared before raising, so one connection reports onClosed at most once.
    m_wasConnected = false;
    raise(onClosed);
}

void QtTcpConnection::close()
{
    stopListening();
    if (m_socket) {
        QTcpSocket* socket = m_socket;
        // The socket is detached from this object first, so its later error and disconnected
        // signals reach no callback.
        m_socket = nullptr;
        m_wasConnected = false;
        socket->disconnect(this);
        // What was sent last, such as a leaving message, still goes out before the end.
        socket->flush();
        socket->disconnectFromHost();
        // An already unconnected socket is deleted now; otherwise it is deleted when its
        // disconnection completes.
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
        else
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void QtTcpConnection::sendData(const QByteArray& bytes)
{
    // Does nothing silently unless a connection is up.
    if (state() != State::Connected)
        return;
    // The whole message is refused when the bytes still waiting plus this one would exceed
    // kWriteBufferBytes, so a message is never queued in part.
    if (m_socket->bytesToWrite() + bytes.size() > kWriteBufferBytes) {
        raise(onFailure, PeerNotReading,
                      QStringLiteral("the other machine takes no more messages; dropping what we send"));
        return;
    }
    if (m_socket->write(bytes) < 0) {
        raise(onFailure, SendFailed, QStringLiteral("could not send: %1").arg(m_socket->errorString()));
        return;
    }
    // flush writes at once instead of waiting for the event loop.
    m_socket->flush();
}

QByteArray QtTcpConnection::getData(qint64 maxBytes)
{
    // Returns empty with no socket or a non-positive limit; otherwise it reads up to maxBytes,
    // possibly fewer.
    if (!m_socket || maxBytes <= 0)
        return {};
    return m_socket->read(maxBytes);
}

bool QtTcpConnection::lowDelay() const
{
    // Reports the option as the live socket holds it; false when there is no socket.
    return m_socket && m_socket->socketOption(QAbstractSocket::LowDelayOption).toInt() == 1;
}

} // namespace
} // namespace NetDuel

// extern "C" keeps the factory's name unmangled so the module's loader can find it by that name.
// Each call returns a new heap object that nothing here deletes.
extern "C" Q_DECL_EXPORT NetDuel::TcpConnection* zentrova_make_tcp_connection()
{
    return new NetDuel::QtTcpConnection();
}
