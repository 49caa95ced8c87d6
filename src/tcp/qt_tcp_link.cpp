// The duel's link over TCP with Qt Network, built as a module of its own and loaded with the first
// network duel (netduel/tcp_link.h).
#include "netduel/tcp_link.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace NetDuel {
namespace {

class QtTcpLink : public Link {
public:
    QtTcpLink();
    ~QtTcpLink() override;

    QString localIp() const override;
    quint16 localPort() const override;
    void listen() override;
    void accept(int requestId) override;
    void connectToHost() override;
    State state() const override;
    void close() override;
    void sendData(const QByteArray& bytes, bool endsInText) override;
    QByteArray getData(qint64 maxBytes) override;

private:
    // A failure is reported once for each kind since the link last began to listen or connect.
    enum Failure { ListenFailed, ConnectFailed, ConnectionLost, SendFailed, PeerNotReading };

    void takeCallers();
    void adopt(QTcpSocket* socket);
    // Closes the server and turns away every caller not yet accepted.
    void stopListening();
    void dropPendingCallers();
    void onSocketError(QAbstractSocket::SocketError error);
    void onDisconnected();
    bool write(const QByteArray& bytes);
    void sendHeld();

    QTcpServer* m_server = nullptr;
    QTcpSocket* m_socket = nullptr;
    bool m_wasConnected = false;
    QHash<int, QPointer<QTcpSocket>> m_callers;
    int m_nextRequest = 1;
    QTimer m_quietAfterLine; // runs while what is sent waits behind a line
    QByteArray m_held;       // what waits
};

QtTcpLink::QtTcpLink()
{
    m_quietAfterLine.setSingleShot(true);
    m_quietAfterLine.setTimerType(Qt::PreciseTimer);
    connect(&m_quietAfterLine, &QTimer::timeout, this, &QtTcpLink::sendHeld);
}

QtTcpLink::~QtTcpLink()
{
    close();
}

// The first IPv4 address of an interface that is up and not the loopback; 127.0.0.1 when there is
// none.
QString QtTcpLink::localIp() const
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

quint16 QtTcpLink::localPort() const
{
    if (m_server && m_server->isListening())
        return m_server->serverPort();
    if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
        return m_socket->localPort();
    return m_localPort;
}

Link::State QtTcpLink::state() const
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

void QtTcpLink::listen()
{
    close();
    forgetReports();
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &QtTcpLink::takeCallers);
    if (!m_server->listen(QHostAddress::AnyIPv4, m_localPort)) {
        const QString reason = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        reportFailure(ListenFailed, QStringLiteral("could not listen on port %1: %2").arg(m_localPort).arg(reason));
    }
}

// Each caller waits, with a number of its own, until the race screen accepts one.
void QtTcpLink::takeCallers()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* caller = m_server->nextPendingConnection();
        caller->setParent(this);
        const int requestId = m_nextRequest++;
        m_callers.insert(requestId, caller);
        raiseConnectionRequest(requestId);
    }
}

void QtTcpLink::accept(int requestId)
{
    QPointer<QTcpSocket> caller = m_callers.take(requestId);
    if (!caller)
        return;
    // The accepted connection takes the link's place: no one else can join.
    stopListening();
    adopt(caller);
    m_wasConnected = true;
    m_remoteHost = caller->peerAddress().toString();
    m_remotePort = caller->peerPort();
    // Whatever the caller sent, or whether it hung up, before it was accepted comes next.
    QTimer::singleShot(0, this, [this, socket = QPointer<QTcpSocket>(caller)] {
        if (!socket || socket != m_socket)
            return;
        if (m_socket->bytesAvailable() > 0)
            raiseDataArrival(m_socket->bytesAvailable());
        if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
            onDisconnected();
    });
}

void QtTcpLink::stopListening()
{
    if (m_server) {
        m_server->disconnect(this);
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
    dropPendingCallers();
}

void QtTcpLink::dropPendingCallers()
{
    for (const QPointer<QTcpSocket>& caller : std::as_const(m_callers)) {
        if (caller) {
            caller->disconnect(this);
            caller->abort();
            caller->deleteLater();
        }
    }
    m_callers.clear();
}

void QtTcpLink::adopt(QTcpSocket* socket)
{
    m_socket = socket;
    m_wasConnected = socket->state() == QAbstractSocket::ConnectedState;
    socket->setReadBufferSize(TcpLink::kReadBufferBytes);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        if (m_socket)
            raiseDataArrival(m_socket->bytesAvailable());
    });
    connect(socket, &QTcpSocket::errorOccurred, this, &QtTcpLink::onSocketError);
    connect(socket, &QTcpSocket::disconnected, this, &QtTcpLink::onDisconnected);
    connect(socket, &QTcpSocket::connected, this, [this] {
        m_wasConnected = true;
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        raiseConnected();
    });
}

void QtTcpLink::connectToHost()
{
    close();
    forgetReports();
    auto* socket = new QTcpSocket(this);
    adopt(socket);
    if (m_localPort != 0)
        socket->bind(QHostAddress::AnyIPv4, m_localPort);
    socket->connectToHost(m_remoteHost, m_remotePort);
}

void QtTcpLink::onSocketError(QAbstractSocket::SocketError error)
{
    if (!m_socket)
        return;
    const QString reason = m_socket->errorString();
    if (!m_wasConnected) {
        reportFailure(ConnectFailed, QStringLiteral("could not connect to %1 port %2: %3")
                                         .arg(m_remoteHost)
                                         .arg(m_remotePort)
                                         .arg(reason));
    } else if (error == QAbstractSocket::RemoteHostClosedError) {
        if (!closeExpected())
            reportFailure(ConnectionLost, QStringLiteral("the other machine closed the connection"));
    } else {
        reportFailure(ConnectionLost, QStringLiteral("the connection broke: %1").arg(reason));
    }
}

void QtTcpLink::onDisconnected()
{
    if (!m_wasConnected)
        return;
    m_wasConnected = false;
    raiseClosed();
}

void QtTcpLink::close()
{
    stopListening();
    m_quietAfterLine.stop();
    const QByteArray held = std::exchange(m_held, {});
    if (m_socket) {
        QTcpSocket* socket = m_socket;
        m_socket = nullptr;
        m_wasConnected = false;
        socket->disconnect(this);
        // What was sent last, such as a leaving message, still goes out before the end.
        if (!held.isEmpty() && socket->state() == QAbstractSocket::ConnectedState)
            socket->write(held);
        socket->flush();
        socket->disconnectFromHost();
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
        else
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Each message goes out at once, in a write of its own, unless it follows a line too closely.
void QtTcpLink::sendData(const QByteArray& bytes, bool endsInText)
{
    if (state() != State::Connected)
        return;
    if (m_socket->bytesToWrite() + m_held.size() + bytes.size() > TcpLink::kWriteBufferBytes) {
        reportFailure(PeerNotReading, QStringLiteral("the other machine takes no more messages; dropping what we send"));
        return;
    }
    if (m_quietAfterLine.isActive()) {
        m_held += bytes;
        return;
    }
    if (write(bytes) && endsInText)
        m_quietAfterLine.start(TcpLink::kQuietAfterLineMs);
}

// Qt would keep what is written for the next turn of the event loop; flushing sends it now.
bool QtTcpLink::write(const QByteArray& bytes)
{
    if (m_socket->write(bytes) < 0) {
        reportFailure(SendFailed, QStringLiteral("could not send: %1").arg(m_socket->errorString()));
        return false;
    }
    m_socket->flush();
    return true;
}

void QtTcpLink::sendHeld()
{
    const QByteArray held = std::exchange(m_held, {});
    if (!held.isEmpty() && state() == State::Connected)
        write(held);
}

QByteArray QtTcpLink::getData(qint64 maxBytes)
{
    if (!m_socket || maxBytes <= 0)
        return {};
    return m_socket->read(maxBytes);
}

} // namespace
} // namespace NetDuel

extern "C" Q_DECL_EXPORT NetDuel::Link* zentrova_make_tcp_link()
{
    return new NetDuel::QtTcpLink();
}
