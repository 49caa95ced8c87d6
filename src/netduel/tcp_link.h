#pragma once

#include "netduel/link.h"
#include "netduel/tcp_connection.h"

#include <memory>

namespace NetDuel {

// The duel's connection over TCP. The host listens on every IPv4 interface and takes the first
// caller; the guest connects from any free port. The connection sends without delay (no Nagle
// wait). It holds at most kReadBufferBytes of received bytes: past that it reads no more from
// the network until they are taken, so a flooding peer cannot grow our memory. Nor can a peer
// that stops reading: past kWriteBufferBytes waiting to go out, further sends are dropped.
//
// The sockets come from a module beside the program (tcp_connection.h), loaded with the first
// link. Should it fail to load, listening and connecting report that and the link stays closed.
class TcpLink : public Link {
public:
    static constexpr qint64 kReadBufferBytes = TcpConnection::kReadBufferBytes;
    static constexpr qint64 kWriteBufferBytes = TcpConnection::kWriteBufferBytes;

    explicit TcpLink(QObject* parent = nullptr);
    ~TcpLink() override;

    // The first IPv4 address of an interface that is up and not the loopback; 127.0.0.1 when
    // there is none.
    static QString firstLocalIp();

    QString localIp() const override;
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

    // Whether the open connection sends without delay.
    bool lowDelay() const;

private:
    std::unique_ptr<TcpConnection> m_connection;
};

} // namespace NetDuel
