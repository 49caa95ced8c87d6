#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace NetDuel {

// The sockets of the duel's TCP connection. They are made of Qt Network, which the program loads
// with its first network duel (TcpLink): nothing of it stands on the way to the title window. The
// module that holds them sits beside the program and makes a connection through kMakeConnection.
// Its calls mean what the same calls of Link mean; it tells TcpLink what happened through the
// callbacks below, and TcpLink reports it.
class TcpConnection {
public:
    // A failure is reported once for each kind since the link last began to listen or connect.
    enum class Failure { ListenFailed, ConnectFailed, ConnectionLost, SendFailed, PeerNotReading };
    enum class State { Closed, Listening, Connecting, Connected };

    // At most this many received bytes are held; past that nothing more is read from the network
    // until they are taken. Past kWriteBufferBytes waiting to go out, further sends are dropped.
    static constexpr qint64 kReadBufferBytes = 256 * 1024;
    static constexpr qint64 kWriteBufferBytes = 1024 * 1024;

    virtual ~TcpConnection() = default;

    virtual QString firstLocalIp() const = 0;
    virtual void setLocalPort(quint16 port) = 0;
    virtual quint16 localPort() const = 0;
    virtual void listen() = 0;
    virtual void accept(int requestId) = 0;
    virtual void setRemoteHost(const QString& host) = 0;
    virtual QString remoteHost() const = 0;
    virtual void setRemotePort(quint16 port) = 0;
    virtual quint16 remotePort() const = 0;
    virtual void connectToHost() = 0;
    virtual State state() const = 0;
    virtual void close() = 0;
    virtual void sendData(const QByteArray& bytes) = 0;
    virtual QByteArray getData(qint64 maxBytes) = 0;
    virtual bool lowDelay() const = 0;

    std::function<void()> onBegin; // listening or connecting starts afresh
    std::function<void(int requestId)> onConnectionRequest;
    std::function<void()> onConnected;
    std::function<void(qint64 bytesTotal)> onDataArrival;
    std::function<void()> onClosed;
    std::function<void(Failure, const QString& message)> onFailure;
    std::function<bool()> closeExpected; // this side is leaving: the other's close is no failure
};

namespace TcpModule {

// The module's file name, beside the program, and the name of its function that makes a
// connection.
inline constexpr const char* kFileName = "libzentrova_tcp.so";
inline constexpr const char* kMakeConnection = "zentrova_make_tcp_connection";
using MakeConnection = TcpConnection* (*)();

} // namespace TcpModule

} // namespace NetDuel
