#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The messages the two machines of a network duel exchange over their one connection. A message
// is one code character; a chat line and a name line carry a text after their code. Nothing
// separates or ends messages on the stream, so a text runs to the end of the bytes that arrived
// with it. Texts travel as UTF-8.
namespace NetDuel {

enum class Code : char {
    Chat = '5',     // a chat line; the text follows
    NameLine = '2', // the sender's name line, "1P : " or "2P : " and the name; the text follows

    Won = 'w',  // the sender has won
    Lost = '>', // the sender has lost

    // The sender's speed, as one of twelve steps.
    SpeedStopped = 'k',
    Speed50 = 'l',
    Speed100 = 'm',
    Speed150 = 'n',
    Speed200 = 'o',
    Speed250 = 'p',
    Speed300 = 'q',
    Speed350 = 'g',
    Speed400 = 'h',
    Speed450 = '0',
    Speed500 = '=',
    Speed550 = '3',

    // The sender's lane, as one of eight places across the road.
    Lane0 = 'z',
    Lane400 = 'y',
    Lane800 = 'x',
    Lane1300 = 'r',
    Lane1800 = 'v',
    Lane2100 = 'u',
    Lane2400 = 't',
    Lane2800 = 's',

    // The sender's race keys.
    Turbo = 'a',
    Accelerate = 'b',
    SteerLeft = 'c',
    SteerRight = 'd',
    Brake = 'e',
    Missile = 'f',

    Stop = '7',       // your car stands still or was hit
    Trailing = '9',   // the sender's car trails
    Leading = '8',    // the sender's car leads
    FarBehind = '1',  // your car is far behind mine
    WellAhead = '6',  // your car is well ahead of mine
    Leaving = '4',    // the sender leaves the duel
};

// The code a character stands for, if it is one.
std::optional<Code> codeOf(char character);

// Whether a code carries a text after it.
constexpr bool carriesText(Code code)
{
    return code == Code::Chat || code == Code::NameLine;
}

struct Message {
    Code code = Code::Stop;
    QString text; // only for a chat line or a name line

    friend bool operator==(const Message&, const Message&) = default;
};

// A received text keeps at most this many characters (Unicode code points); the rest of a
// longer one is dropped, so a peer cannot make us hold or show an endless line.
constexpr qsizetype kTextCap = 256;

// The bytes of one message on the wire: its code and, for a chat or name line, the UTF-8 text.
QByteArray encode(const Message& message);
QByteArray encode(Code code, const QString& text = QString());

// Turns the bytes of one arrival into the messages they hold, in order. Every one-character code
// is a message of its own; a chat or name line takes the rest of the arrival as its text. Bytes
// that are no code are skipped. An arrival may be fed in pieces of any size; the text of a chat
// or name line is held to kTextCap characters, whatever the arrival's size, and bytes that are
// not valid UTF-8 become replacement characters.
class Decoder {
public:
    // The messages that the piece completes. A chat or name line is complete only at the end of
    // its arrival.
    QList<Message> feed(QByteArrayView piece);

    // Ends the arrival: the chat or name line that ran to its end, if any. The decoder is then
    // ready for the next arrival.
    std::optional<Message> finish();

    // Forgets whatever is held of the arrival.
    void reset();

private:
    std::optional<Code> m_textCode;
    QByteArray m_text;
};

// All messages of one whole arrival.
QList<Message> decodeArrival(QByteArrayView arrival);

// The first `cap` code points of a text.
QString capText(const QString& text, qsizetype cap = kTextCap);

// The text of UTF-8 bytes: invalid bytes become replacement characters; nothing is dropped.
QString utf8Text(QByteArrayView bytes);

} // namespace NetDuel
