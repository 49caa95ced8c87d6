/*
 * Joins two LocalLink ends through pointers to each other and moves bytes between their inboxes.
 * Every event goes through later(), which queues the action on the event loop. close() and
 * peerClosed() bump a generation number, so actions queued before them are dropped. The guest's
 * connectToHost checks the peer on the next pass. If the peer listens with no caller waiting, the
 * guest is connected and the peer queues a connection request with id 1. The host's accept then
 * opens its side and delivers any bytes already sent to it.
 */
#include "netduel/local_link.h"

#include <QMetaObject>

namespace NetDuel {

std::pair<std::unique_ptr<LocalLink>, std::unique_ptr<LocalLink>> LocalLink::makePair()
{
    std::unique_ptr<LocalLink> first(new LocalLink);
    std::unique_ptr<LocalLink> second(new LocalLink);
    // m_peer is a QPointer, so destroying one end leaves the other's m_peer null, and
    // connectToHost and sendData then find no peer.
    first->m_peer = second.get();
    second->m_peer = first.get();
    return {std::move(first), std::move(second)};
}

LocalLink::~LocalLink()
{
    // Closing an open end queues peerClosed on a connected peer, so that peer sees the connection
    // end.
    close();
}

template <class Action>
void LocalLink::later(Action action)
{
    // The generation is captured when the action is queued; with this as the context object, Qt
    // drops the call if this end is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, generation = m_generation, action = std::move(action)]() mutable {
            if (generation == m_generation)
                action();
        },
        Qt::QueuedConnection);
}

QString LocalLink::localIp() const
{
    return QStringLiteral("127.0.0.1");
}

Link::State LocalLink::state() const
{
    return m_state;
}

void LocalLink::listen()
{
    close();
    forgetReports();
    m_state = State::Listening;
}

// As with a real connection, the caller is connected as soon as the other end listens; what it
// sends waits there until the other end accepts.
void LocalLink::connectToHost()
{
    close();
    forgetReports();
    m_state = State::Connecting;
    later([this] {
        // Refused when there is no peer, the peer does not listen, or another caller already
        // waits, so a listening end takes one caller.
        if (!m_peer || m_peer->m_state != State::Listening || m_peer->m_callerWaiting) {
            m_state = State::Closed;
            reportFailure(ConnectFailed, QStringLiteral("could not connect to %1 port %2: connection refused")
                                             .arg(m_remoteHost)
                                             .arg(m_remotePort));
            return;
        }
        m_state = State::Connected;
        LocalLink* peer = m_peer;
        // Marked before the host accepts, so that bytes the guest sends at once are kept in the
        // host's inbox.
        peer->m_callerWaiting = true;
        // The request is queued while onConnected runs now, so the guest's connected handler runs
        // first and anything it sends waits for the accept.
        peer->later([peer] { peer->raiseConnectionRequest(1); });
        raiseConnected();
    });
}

void LocalLink::accept(int requestId)
{
    // 1 is the only request id this link issues.
    if (requestId != 1 || m_state != State::Listening || !m_callerWaiting)
        return;
    m_callerWaiting = false;
    m_state = State::Connected;
    // Delivers whatever the guest sent while its call waited.
    postArrival();
}

void LocalLink::close()
{
    if (m_state == State::Closed)
        return;
    // A host with a caller waiting counts as open, so that caller, already connected, learns it
    // was dropped.
    const bool wasOpen = m_state == State::Connected || m_callerWaiting;
    m_state = State::Closed;
    m_callerWaiting = false;
    // The arrival queued before is dropped by the generation, so the flag is cleared for the next
    // connection.
    m_arrivalPosted = false;
    m_inbox.clear();
    ++m_generation;
    if (wasOpen && m_peer && m_peer->m_state == State::Connected) {
        LocalLink* peer = m_peer;
        peer->later([peer] { peer->peerClosed(); });
    }
}

void LocalLink::peerClosed()
{
    if (m_state == State::Closed)
        return;
    m_state = State::Closed;
    m_inbox.clear();
    ++m_generation;
    if (!closeExpected())
        reportFailure(ConnectionLost, QStringLiteral("the other machine closed the connection"));
    raiseClosed();
}

// The endsInText hint is not used here: bytes go straight to the peer's inbox, in order.
void LocalLink::sendData(const QByteArray& bytes, bool)
{
    if (m_state != State::Connected || !m_peer)
        return;
    LocalLink* peer = m_peer;
    if (peer->m_state != State::Connected && !peer->m_callerWaiting)
        return;
    peer->m_inbox += bytes;
    peer->postArrival();
}

void LocalLink::postArrival()
{
    // Only one arrival is queued at a time, so sends in the same pass merge; two 3-byte sends give
    // one onDataArrival of 6.
    if (m_arrivalPosted || m_state != State::Connected || m_inbox.isEmpty())
        return;
    m_arrivalPosted = true;
    later([this] {
        // Cleared before raising, so a handler that receives and sends again can queue a new
        // arrival.
        m_arrivalPosted = false;
        // Checked again because getData may have emptied the inbox before the queued arrival runs.
        if (m_state == State::Connected && !m_inbox.isEmpty())
            raiseDataArrival(m_inbox.size());
    });
}

QByteArray LocalLink::getData(qint64 maxBytes)
{
    if (maxBytes <= 0)
        return {};
    // Takes fewer than maxBytes when the inbox is shorter, and removes exactly what it returns.
    QByteArray piece = m_inbox.left(maxBytes);
    m_inbox.remove(0, piece.size());
    return piece;
}

} // namespace NetDuel
