// Feeds arbitrary bytes to the network duel's receiving side as one arrival: the decoder must
// give the same messages however the arrival is cut into pieces, keep every text capped and
// whole, give back what it reads when its messages are written again, and each message must act
// on a race model without fault, as must the timers and the race tick afterwards.
//
// Input: byte 0 chooses the state of the race screen, byte 1 the size of the pieces, the rest is
// the arrival.
#include "netduel/protocol.h"
#include "netduel/race_model.h"
#include "netduel/race_values.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>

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
    if (state & 0x10) {
        model.view.resultText = (state & 0x20 ? Text::loss : Text::win).toString();
        model.view.resultVisible = true;
    }
    if (state & 0x80)
        model.view.connectionStatus = Text::connected.toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t state = data[0];
    const qsizetype pieceSize = data[1] % 64 + 1;
    const QByteArrayView arrival(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));

    const QList<Message> whole = decodeArrival(arrival);

    Decoder decoder;
    QList<Message> pieces;
    for (qsizetype at = 0; at < arrival.size(); at += pieceSize)
        pieces += decoder.feed(arrival.sliced(at, std::min(pieceSize, arrival.size() - at)));
    if (const std::optional<Message> line = decoder.finish())
        pieces.append(*line);
    check(pieces == whole);

    // Only the last message can carry a text: the rest of the arrival, as UTF-8, capped.
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const Message& message = whole[i];
        if (!carriesText(message.code)) {
            check(message.text.isNull());
            continue;
        }
        check(i == whole.size() - 1);
        check(codePoints(message.text) <= kTextCap);
        qsizetype start = 0;
        while (arrival[start] != '5' && arrival[start] != '2')
            ++start;
        check(message.text == capText(utf8Text(arrival.sliced(start + 1))));
    }

    QByteArray again;
    for (const Message& message : whole)
        again += encode(message);
    check(decodeArrival(again) == whole);

    RaceModel model;
    prepare(model, state);
    bool left = false;
    model.outlets.otherPlayerLeft = [&] { left = true; };
    for (const Message& message : whole) {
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
