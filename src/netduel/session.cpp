#include "netduel/session.h"

#include "common/program.h"
#include "netduel/tcp_link.h"

#include <algorithm>

namespace NetDuel {

Session::Session(RaceModel& model, std::unique_ptr<Link> link)
    : m_model(model)
    , m_link(link ? std::move(link) : TcpLink::make())
    , m_port(duelPort())
{
    m_model.outlets.send = [this](const Message& message) {
        m_link->sendData(encode(message), carriesText(message.code));
    };
    m_model.outlets.play = [this](Sound::Effect effect) { play(effect); };
    m_model.outlets.otherPlayerLeft = [this] { otherPlayerLeft(); };

    m_link->onConnectionRequest = [this](int requestId) { onConnectionRequest(requestId); };
    m_link->onConnected = [this] { onConnected(); };
    m_link->onDataArrival = [this](qint64) { onDataArrival(); };
    m_link->onClosed = [this] { onClosed(); };
    m_link->onFailed = [this](const QString&) { onFailed(); };
}

Session::~Session()
{
    m_link->close();
    m_link->onConnectionRequest = nullptr;
    m_link->onConnected = nullptr;
    m_link->onDataArrival = nullptr;
    m_link->onClosed = nullptr;
    m_link->onFailed = nullptr;
    m_model.outlets = RaceModel::Outlets();
}

void Session::notifyChanged()
{
    if (onChanged)
        onChanged();
}

void Session::play(Sound::Effect effect)
{
    if (m_inArrival) {
        if (std::find(m_arrivalSounds.begin(), m_arrivalSounds.end(), effect) == m_arrivalSounds.end())
            m_arrivalSounds.push_back(effect);
        return;
    }
    if (playSound)
        playSound(effect);
    else
        Sound::play(effect);
}

// The screen says what it is doing before it starts: a failure that comes at once then shows.
void Session::hostConfirmed(const QString& name)
{
    m_decoder.reset();
    m_model.hostConfirmed(name);
    m_link->setLocalPort(m_port);
    m_link->listen();
}

void Session::guestConfirmed(const QString& name, const QString& address)
{
    m_decoder.reset();
    m_link->setRemoteHost(address);
    m_link->setRemotePort(m_port);
    m_link->setLocalPort(0);
    m_model.guestConfirmed(name);
    m_link->connectToHost();
}

// Accepting stops the listening: no second guest can join.
void Session::onConnectionRequest(int requestId)
{
    m_decoder.reset();
    m_link->accept(requestId);
    m_model.guestAccepted();
    notifyChanged();
}

void Session::onConnected()
{
    m_decoder.reset();
    m_model.connectedToHost();
    notifyChanged();
}

// The link has told standard error already; the player learns it from the status line.
void Session::onFailed()
{
    m_model.linkFailed();
    notifyChanged();
}

// A leaving code that came where a line's rest could come did not act; closing right after it,
// the other machine shows that it did leave, and this screen closes as on any leaving.
void Session::onClosed()
{
    if (m_decoder.leavingHeld()) {
        act(Message{Code::Leaving, QString()});
        notifyChanged();
        return;
    }
    m_decoder.reset();
    m_model.linkClosed();
    notifyChanged();
}

void Session::talk(const QString& chatText)
{
    m_model.talk(chatText);
}

// The leaving message goes out, and whatever is pending runs, before the connection closes.
void Session::sayLeaving()
{
    if (!m_model.connected())
        return;
    m_link->expectClose();
    m_model.sendMsg(Code::Leaving);
    if (doEvents)
        doEvents();
    else
        Program::DoEvents();
}

void Session::connectClicked()
{
    if (m_model.connected()) {
        sayLeaving();
        m_model.view.connectButtonVisible = false;
    }
    closeLink();
    m_model.closedHere();
}

void Session::leaveClicked()
{
    sayLeaving();
    closeLink();
    m_model.closedHere();
}

void Session::unloadStep()
{
    sayLeaving();
    closeLink();
}

// Whatever was left of a line belongs to the connection that ends.
void Session::closeLink()
{
    m_link->close();
    m_decoder.reset();
}

// The other player left: this screen closes too and is made ready, hidden, for the next duel.
// The connection is over at once, so the unload step's leaving message goes nowhere: answered,
// it could reach the leaver while its own leave step still lets events run, and close its
// screen a second time.
void Session::otherPlayerLeft()
{
    m_leftDuringArrival = true;
    closeLink();
    if (unloadScreen)
        unloadScreen();
    else
        unloadStep();
    if (loadScreenHidden)
        loadScreenHidden();
    else
        m_model.load();
    m_model.disableNetButtons();
    closeLink();
}

void Session::act(const Message& message)
{
    if (onMessage)
        onMessage(message);
    m_model.receive(message);
}

// Reads every waiting byte, a piece at a time, and acts on each message as it is complete. A
// chat or name line cut short at the end of the arrival stays open in the decoder for its rest.
// A leaving message ends the duel: what came behind it is not for the next one.
void Session::onDataArrival()
{
    // Pending events that a step lets run may bring more bytes; the running arrival reads them.
    if (m_inArrival)
        return;
    m_inArrival = true;
    m_leftDuringArrival = false;
    m_arrivalSounds.clear();
    while (!m_leftDuringArrival) {
        const QByteArray piece = m_link->getData(kPieceBytes);
        if (piece.isEmpty())
            break;
        if (onBytes)
            onBytes(piece);
        const QList<Message> messages = m_decoder.feed(piece);
        for (const Message& message : messages) {
            act(message);
            if (m_leftDuringArrival)
                break;
        }
    }
    if (!m_leftDuringArrival) {
        const QList<Message> messages = m_decoder.finish();
        for (const Message& message : messages) {
            act(message);
            if (m_leftDuringArrival)
                break;
        }
    }
    // Should the other machine close now, it meant the leaving it sent: no failure to report.
    if (!m_leftDuringArrival && m_decoder.leavingHeld())
        m_link->expectClose();
    m_inArrival = false;
    const std::vector<Sound::Effect> sounds = std::exchange(m_arrivalSounds, {});
    for (Sound::Effect effect : sounds)
        play(effect);
    notifyChanged();
}

} // namespace NetDuel
