// Feeds arbitrary bytes to the network duel's receiving side: the decoder must give the same
// messages however arrivals are cut into pieces, keep every text capped and whole, hold no more
// than one text's cap, give back what it reads when its messages are written again, and never let
// the arrival after a line give more than one message, so that the letters of a line's rest never
// add up to a result; a line cut in two anywhere, however long, must come out whole where its rest
// can be told from codes. Each message must act on a race model without fault, as must the timers
// and the race tick afterwards.
//
// Input: byte 0 chooses the state of the race screen, byte 1 the size of the pieces, byte 2 where
// the bytes are cut into two arrivals; the rest is the bytes.
#include "netduel/protocol.h"
#include "netduel/race_model.h"
#include "netduel/race_values.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace NetDuel;

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

qsizetype codePoints(const QString& text)
{
    qsizetype points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++points;
    }
    return points;
}

void prepare(RaceModel& model, std::uint8_t state)
{
    model.load();
    model.values.role = static_cast<Role>(state & 3 ? ((state & 3) == 2 ? 2 : 1) : 0);
    if (state & 0x40) {
        model.setTimerEnabled(RaceTimer::Countdown, true);
        for (int second = 0; second < 7; ++second)
            model.countdownTick();
    }
    switch ((state >> 2) & 3) {
    case 1:
        model.view.otherCar.top = 2540;
        break;
    case 2:
        model.view.otherCar.top = 1540;
        break;
    case 3:
        model.view.otherCar.top = -50000;
        break;
    default:
        break;
    }
    if (state & 0x80)
        model.guestAccepted();
    if (state & 0x10) {
        // A result shown before the race started, the race running after it.
        const RaceView before = model.view;
        model.receive(Message{state & 0x20 ? Code::Won : Code::Lost, QString()});
        model.view = before;
    }
}

// Arrivals one after the other through one decoder, each fed in pieces of the given size.
QList<Message> decodeInPieces(const QList<QByteArrayView>& arrivals, qsizetype pieceSize)
{
    Decoder decoder;
    QList<Message> messages;
    for (QByteArrayView arrival : arrivals) {
        for (qsizetype at = 0; at < arrival.size(); at += pieceSize) {
            messages += decoder.feed(arrival.sliced(at, std::min(pieceSize, arrival.size() - at)));
            check(decoder.heldBytes() <= kTextBytes);
        }
        messages += decoder.finish();
        check(decoder.heldBytes() <= kTextBytes);
    }
    return messages;
}

QList<Message> decodeWhole(const QList<QByteArrayView>& arrivals)
{
    return decodeInPieces(arrivals, std::numeric_limits<qsizetype>::max());
}

bool holdsNoCode(QByteArrayView bytes)
{
    for (char byte : bytes) {
        if (!codeOf(byte))
            return true;
    }
    return false;
}

// A chat line of the bytes, as any peer may send it, longer than the cap too, cut in two where
// `cut` says. The rest goes onto the line where it holds a character that no message uses or
// begins with a code that cannot follow a line on its own (a name line, a leaving); otherwise it
// is code characters only, and its first one acts alone.
void checkLineCutInTwo(QByteArrayView bytes, std::uint8_t cut)
{
    const QByteArray wire = encode(Code::Chat) + bytes.toByteArray();
    const QString line = capText(utf8Text(bytes));
    const qsizetype at = 1 + cut * (wire.size() - 1) / 255;
    const QByteArrayView head = QByteArrayView(wire).first(at);
    const QByteArrayView rest = QByteArrayView(wire).sliced(at);
    const QList<Message> messages = decodeWhole({head, rest});
    if (rest.isEmpty()) {
        check(messages == QList<Message>{Message{Code::Chat, line}});
        return;
    }
    check(messages.size() == 2);
    check(messages[0] == (Message{Code::Chat, capText(utf8Text(head.sliced(1)))}));
    const std::optional<Code> first = codeOf(rest.front());
    if (first == Code::Chat) {
        check(messages[1] == (Message{Code::Chat, capText(utf8Text(rest.sliced(1)))}));
    } else if (holdsNoCode(rest) || first == Code::NameLine || first == Code::Leaving) {
        check(messages[1] == (Message{Code::Chat, line, true}));
    } else {
        check(messages[1] == (Message{*first, QString()}));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::uint8_t state = data[0];
    const qsizetype pieceSize = data[1] % 64 + 1;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 3), static_cast<qsizetype>(size - 3));
    const qsizetype cut = data[2] * bytes.size() / 255;
    const QList<QByteArrayView> arrivals{bytes.first(cut), bytes.sliced(cut)};

    // One arrival: only the last message can carry a text, the rest of the arrival as UTF-8, capped.
    const QList<Message> whole = decodeArrival(bytes);
    check(decodeInPieces({bytes}, pieceSize) == whole);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const Message& message = whole[i];
        check(!message.continued);
        if (!carriesText(message.code)) {
            check(message.text.isNull());
            continue;
        }
        check(i == whole.size() - 1);
        check(codePoints(message.text) <= kTextCap);
        qsizetype start = 0;
        while (bytes[start] != '5' && bytes[start] != '2')
            ++start;
        check(message.text == capText(utf8Text(bytes.sliced(start + 1))));
    }

    QByteArray again;
    for (const Message& message : whole)
        again += encode(message);
    check(decodeArrival(again) == whole);

    // The same bytes as two arrivals. Right after one that ended in a line, an arrival gives one
    // message at most, unless it starts a new line.
    const QList<Message> twoArrivals = decodeWhole(arrivals);
    check(decodeInPieces(arrivals, pieceSize) == twoArrivals);
    for (const Message& message : twoArrivals)
        check(codePoints(message.text) <= kTextCap);
    const QList<Message> firstArrival = decodeWhole({arrivals[0]});
    check(twoArrivals.first(firstArrival.size()) == firstArrival);
    const bool afterALine = !firstArrival.isEmpty() && carriesText(firstArrival.last().code);
    if (afterALine && !arrivals[1].startsWith(static_cast<char>(Code::Chat)))
        check(twoArrivals.size() - firstArrival.size() <= 1);

    checkLineCutInTwo(bytes, data[2]);

    RaceModel model;
    prepare(model, state);
    bool left = false;
    model.outlets.otherPlayerLeft = [&] { left = true; };
    for (const Message& message : twoArrivals) {
        model.receive(message);
        if (left)
            break;
    }
    for (int round = 0; round < 3; ++round) {
        for (int timer = 0; timer < kRaceTimerCount; ++timer)
            model.tick(static_cast<RaceTimer>(timer));
    }
    return 0;
}
