#pragma once

#include "netduel/link.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace NetDuel {

// One end of a pair of links joined inside the program, so that two race screens or models can
// play each other without a network. It behaves as a connection does: one end listens and
// accepts, the other connects; bytes sent arrive at the other end when the event loop next
// runs, merged with whatever else was sent meanwhile, in order; an end that closes is seen to
// close by the other. Every event is delivered through the event loop, never from inside the
// call that caused it.
class LocalLink : public Link {
public:
    static std::pair<std::unique_ptr<LocalLink>, std::unique_ptr<LocalLink>> makePair();

    ~LocalLink() override;

    QString localIp() const override;
    void listen() override;
    void accept(int requestId) override;
    void connectToHost() override;
    State state() const override;
    void close() override;
    void sendData(const QByteArray& bytes, bool endsInText) override;
    QByteArray getData(qint64 maxBytes) override;

private:
    enum Failure { ConnectFailed, ConnectionLost };

    LocalLink() = default;

    // Runs `action` on the next pass of the event loop, unless this end closes or opens anew
    // meanwhile.
    template <class Action>
    void later(Action action);
    void postArrival();
    void peerClosed();

    QPointer<LocalLink> m_peer;
    State m_state = State::Closed;
    bool m_callerWaiting = false;
    bool m_arrivalPosted = false;
    QByteArray m_inbox;
    int m_generation = 0;
};

} // namespace NetDuel
