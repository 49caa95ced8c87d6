#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <limits>
#include <cstddef>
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

// The speed codes, as both machines use them. The sender sends `code` while its own speed lies
// from `lowest` to `highest`, `copies` times per tick; the receiver takes `speed` for the other
// car. Speeds in no window (11 to 25, 75, 375 to 390, the turbo speed 560...) send nothing; no
// two windows meet, so at most one code goes out per tick.
struct SpeedCode {
    Code code;
    qint16 speed;
    int lowest;
    int highest;
    int copies;
};

inline constexpr SpeedCode kSpeedCodes[] = {
    {Code::SpeedStopped, 0, std::numeric_limits<qint16>::min(), 10, 1},
    {Code::Speed50, 50, 26, 74, 2}, // within 25 of the speed
    {Code::Speed100, 100, 76, 124, 2},
    {Code::Speed150, 150, 126, 174, 2},
    {Code::Speed200, 200, 176, 224, 2},
    {Code::Speed250, 250, 226, 274, 2},
    {Code::Speed300, 300, 276, 324, 2},
    {Code::Speed350, 350, 326, 374, 2},
    {Code::Speed450, 450, 441, 459, 2}, // within 10 of the speed
    {Code::Speed400, 400, 391, 409, 1},
    {Code::Speed500, 500, 491, 509, 2},
    {Code::Speed550, 550, 550, 550, 2}, // exactly
};

// The lane codes, as both machines use them. The sender sends `code` while its car's Left lies
// within `reach` of `centre` (strictly), `copies` times per tick; the receiver puts the other car
// at `left`. A Left in no window (200, 600, 1000 to 1100, 2000, 2600...) sends nothing.
struct LaneCode {
    Code code;
    float left;
    float centre;
    float reach;
    int copies;
};

inline constexpr LaneCode kLaneCodes[] = {
    {Code::Lane0, 50, 0, 200, 2}, // near the left edge, placed a little off it
    {Code::Lane400, 400, 400, 200, 2},
    {Code::Lane800, 800, 800, 200, 2},
    {Code::Lane1300, 1300, 1300, 200, 2},
    {Code::Lane1800, 1800, 1800, 200, 2},
    {Code::Lane2100, 2100, 2100, 100, 2},
    {Code::Lane2400, 2400, 2400, 200, 2},
    {Code::Lane2800, 2600, 2800, 200, 2}, // near the right edge, placed short of it
};

// The row of a code table that a code stands for; null when the code is of another kind.
template <class Row, std::size_t size>
constexpr const Row* rowOf(const Row (&table)[size], Code code)
{
    for (const Row& row : table) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

constexpr const SpeedCode* speedCode(Code code) { return rowOf(kSpeedCodes, code); }
constexpr const LaneCode* laneCode(Code code) { return rowOf(kLaneCodes, code); }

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
    // The text is the rest of the last arrival's chat or name line, which the connection cut in
    // two: it holds that whole line so far. Never sent as such.
    bool continued = false;

    friend bool operator==(const Message&, const Message&) = default;
};

// A text keeps at most this many characters (Unicode code points): the talk button and the name
// line send no more, and the rest of a longer received one is dropped, so a peer cannot make us
// hold or show an endless line.
constexpr qsizetype kTextCap = 256;

// A character takes at most four bytes of UTF-8, and invalid bytes give a replacement character
// for every four of them at the least, so the first kTextCap characters of a text always lie
// within this many bytes of it: the decoder holds no more of a line.
constexpr qsizetype kTextBytes = 4 * kTextCap;

// The bytes of one message on the wire: its code and, for a chat or name line, the UTF-8 text.
QByteArray encode(const Message& message);
QByteArray encode(Code code, const QString& text = QString());

// Turns arrivals into the messages they hold, in order. Every one-character code is a message of
// its own; a chat or name line takes the rest of its arrival as its text. Bytes that are no code
// are skipped. An arrival may be fed in pieces of any size; a text is held to kTextCap characters,
// whatever the arrival's size, and bytes that are not valid UTF-8 become replacement characters.
//
// Nothing ends a text on the wire, and the connection may cut a line in two, however long it is:
// its rest then comes as the next arrival and would act as codes, letter by letter. So an arrival
// right after one that ended in a text is read as follows:
// - It starts with the chat code: a new chat line, as any arrival that starts with it.
// - It holds a character that no message uses (a blank, a capital, a letter that is no code, any
//   byte of a non-ASCII character...): the line's rest. It goes onto the line (a continued
//   message) instead of acting.
// - It starts with the name line's code: the line's rest too. A name line is only ever the first
//   message of a connection, where no line is open.
// - It starts with the leaving code: the line's rest too, as it most likely is. Whether it was the
//   other machine leaving shows when the connection closes right after: see leavingHeld().
// - Otherwise it is made of code characters only and cannot be told from codes. Only its first
//   character acts, as for a receiver that takes one message from each arrival; the rest is
//   dropped. Codes come again on every tick, so dropping them costs nothing, and the letters of a
//   rest never add up to a result. The line is over then.
// Codes merged behind codes in any other arrival all act.
class Decoder {
public:
    // The messages that the piece completes. A chat or name line is complete only at the end of
    // its arrival.
    QList<Message> feed(QByteArrayView piece);

    // Ends the arrival: whatever it still held, the chat or name line it ended in last. The line
    // stays open for the next arrival.
    QList<Message> finish();

    // Forgets the arrival, any open line and any leaving held: the connection ended or starts anew.
    void reset();

    // A leaving code came in the rest of a line, or was dropped behind the first code of an
    // arrival right after a line, so it did not act. A machine that leaves closes the connection
    // right after its leaving message: if the connection now closes, that code was one.
    bool leavingHeld() const { return m_leavingHeld; }

    // What the decoder holds of texts: never more than their cap allows.
    qsizetype heldBytes() const { return m_text.size(); }

private:
    enum class Arrival {
        Starting,  // nothing of it fed yet
        Undecided, // rest of the open line, or codes? Its bytes so far are held on the line
        Rest,      // the rest of the open line
        Messages,  // codes, and maybe a new text at its end
    };

    QList<Message> decode(QByteArrayView bytes);
    void startArrival(char first);
    void takeAsRest(QByteArrayView bytes);
    QList<Message> takeFirstCodeOnly();
    void noteLeaving(QByteArrayView bytes);
    void hold(QByteArrayView bytes);
    void closeLine();
    QString text() const;

    Arrival m_arrival = Arrival::Starting;
    std::optional<Code> m_textCode; // the line being read, or left open by the last arrival
    QByteArray m_text;              // its bytes, held to kTextBytes
    Code m_firstCode = Code::Stop;  // the first character of an undecided arrival
    bool m_leavingHeld = false;
};

// All messages of one whole arrival.
QList<Message> decodeArrival(QByteArrayView arrival);

// The first `cap` code points of a text.
QString capText(const QString& text, qsizetype cap = kTextCap);

// The text of UTF-8 bytes: invalid bytes become replacement characters; nothing is dropped.
QString utf8Text(QByteArrayView bytes);

} // namespace NetDuel
