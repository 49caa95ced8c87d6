#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

// The one connection of a network duel, as the race screen uses it: the host listens and
// accepts one caller, the guest connects; then both send and receive bytes. A link reports its
// failures (a busy port, an unreachable address, a dropped connection) instead of ending the
// program, each kind once, on standard error. Once closed, a link raises nothing.
namespace NetDuel {

// The duel's port. Tests may choose another through ZENTROVA_DUEL_PORT, so that parallel runs
// do not collide.
constexpr quint16 kDuelPort = 5238;
quint16 duelPort();

class Link : public QObject {
public:
    enum class State {
        Closed,
        Listening,
        Connecting,
        Connected,
    };

    using QObject::QObject;

    // This machine's address as dotted text, shown to the host's player to pass on.
    virtual QString localIp() const = 0;

    // The local port: the duel's port before listening; 0 (any free port) before connecting.
    // After listening it reads the port in use.
    void setLocalPort(quint16 port) { m_localPort = port; }
    virtual quint16 localPort() const { return m_localPort; }

    // Host: wait for a caller on every interface at the local port; a caller raises
    // connectionRequest, and accept() takes it, after which the link no longer listens.
    virtual void listen() = 0;
    virtual void accept(int requestId) = 0;

    // Guest: connect to the remote host and port; `connected` follows once the connection is open.
    // The host's link reads the caller it accepted.
    void setRemoteHost(const QString& host) { m_remoteHost = host; }
    QString remoteHost() const { return m_remoteHost; }
    void setRemotePort(quint16 port) { m_remotePort = port; }
    quint16 remotePort() const { return m_remotePort; }
    virtual void connectToHost() = 0;

    virtual State state() const = 0;

    // Stops listening or ends the connection; on a closed link it does nothing.
    virtual void close() = 0;

    // Sends the bytes of one message at once; does nothing unless connected. A message that ends
    // in a text (a chat or name line) has nothing on the wire to end it: a link may hold back what
    // follows it for a moment, so that it does not arrive as part of the text (tcp_link.h).
    virtual void sendData(const QByteArray& bytes, bool endsInText = false) = 0;

    // Takes up to maxBytes of the bytes waiting; empty when none are.
    virtual QByteArray getData(qint64 maxBytes) = 0;

    // This side is leaving: the other side closing from now on is no failure and goes unreported.
    void expectClose() { m_closeExpected = true; }

    // How reports reach the player; standard error unless a test listens instead.
    static void setReporter(std::function<void(const QString&)> reporter);

    // The link's events. A handler may close the link.
    std::function<void(int requestId)> onConnectionRequest; // a caller waits for accept()
    std::function<void()> onConnected;                      // the guest's connection is open
    std::function<void(qint64 bytesTotal)> onDataArrival;   // bytes are waiting
    std::function<void()> onClosed;                         // the other side ended it, or it broke
    std::function<void(const QString&)> onFailed;           // a failure, as reported

protected:
    // Where to listen or connect, as set; a host's link records the caller it accepted.
    quint16 m_localPort = 0;
    quint16 m_remotePort = 0;
    QString m_remoteHost;

    // The TCP link lives in a module loaded beside the program (tcp_link.h) and is built from this
    // header alone, so what it calls of a link is defined here; all but reportFailure, which
    // reaches the program's one reporter: the program exports it for the module (CMakeLists.txt).
    void raiseConnectionRequest(int requestId) { raise(onConnectionRequest, requestId); }
    void raiseConnected() { raise(onConnected); }
    void raiseDataArrival(qint64 bytesTotal) { raise(onDataArrival, bytesTotal); }
    void raiseClosed() { raise(onClosed); }

    // Reports a failure once for each kind since the link last began to listen or connect, and
    // raises onFailed.
    void reportFailure(int kind, const QString& message);
    void forgetReports()
    {
        m_reported.clear();
        m_closeExpected = false;
    }
    bool closeExpected() const { return m_closeExpected; }

private:
    template <class Event, class... Args>
    static void raise(const Event& event, Args... args)
    {
        if (event)
            event(args...);
    }

    QSet<int> m_reported;
    bool m_closeExpected = false;
};

} // namespace NetDuel
