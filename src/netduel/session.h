#pragma once

#include "common/sound.h"
#include "netduel/link.h"
#include "netduel/protocol.h"
#include "netduel/race_model.h"

#include <functional>
#include <memory>
#include <vector>

namespace NetDuel {

// Joins a race model to its link: every message the model sends goes onto the link, every
// arrival is read in bounded pieces and each message in it acts on the model, in order; the
// pairing's socket events, the link's failures and its close, and the steps of the race screen's
// buttons that touch the connection are here. The race screen owns one session for the whole
// program, as it owns the model.
class Session {
public:
    // The most bytes read from the link at a time.
    static constexpr qint64 kPieceBytes = 4096;

    // Without a link given, the session makes a TCP link.
    explicit Session(RaceModel& model, std::unique_ptr<Link> link = nullptr);
    ~Session();

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    RaceModel& model() { return m_model; }
    Link& link() { return *m_link; }

    // The port the host listens on and the guest calls: duelPort() unless set.
    quint16 port() const { return m_port; }
    void setPort(quint16 port) { m_port = port; }

    // The connection dialog's OK, as host (listen) or as guest (connect to the address as typed).
    void hostConfirmed(const QString& name);
    void guestConfirmed(const QString& name, const QString& address);

    // The race screen's talk, connect and leave buttons. After connectClicked() the screen opens
    // the connection dialog; after leaveClicked() it unloads itself.
    void talk(const QString& chatText);
    void connectClicked();
    void leaveClicked();

    // The race screen's unload step: a leaving message while connected, then the link closed.
    void unloadStep();

    // What the session asks of the race screen when the other player leaves: unload it (its
    // unload step calls unloadStep()), then load it again, hidden (its load step calls
    // model().load()). Left empty, the session runs those steps on the model itself.
    std::function<void()> unloadScreen;
    std::function<void()> loadScreenHidden;

    // Lets pending events run in the middle of a step: Program::DoEvents unless replaced.
    std::function<void()> doEvents;

    // Sound effects: Sound::play unless replaced. Within one arrival each effect plays once,
    // however many messages asked for it.
    std::function<void(Sound::Effect)> playSound;

    // The model changed outside the screen's own handlers: after an arrival or a pairing event.
    std::function<void()> onChanged;

    // Sees each received message just before it acts, for tests and measurements.
    std::function<void(const Message&)> onMessage;

    // Sees every piece of bytes read from the link, before its messages act: what arrived, for
    // tests and measurements, where not every code acts.
    std::function<void(QByteArrayView)> onBytes;

private:
    void onConnectionRequest(int requestId);
    void onConnected();
    void onDataArrival();
    void onFailed();
    void onClosed();
    void act(const Message& message);
    void otherPlayerLeft();
    void sayLeaving();
    void closeLink();
    void play(Sound::Effect effect);
    void notifyChanged();

    RaceModel& m_model;
    std::unique_ptr<Link> m_link;
    quint16 m_port;
    Decoder m_decoder;
    bool m_inArrival = false;
    bool m_leftDuringArrival = false;
    std::vector<Sound::Effect> m_arrivalSounds;
};

} // namespace NetDuel
