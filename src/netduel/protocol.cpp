#include "netduel/protocol.h"

#include <QStringDecoder>

#include <array>

namespace NetDuel {
namespace {

// Every code but the speeds and the lanes, which their tables give.
constexpr Code kOtherCodes[] = {
    Code::Chat,      Code::NameLine,   Code::Won,   Code::Lost,    Code::Turbo,     Code::Accelerate,
    Code::SteerLeft, Code::SteerRight, Code::Brake, Code::Missile, Code::Stop,      Code::Trailing,
    Code::Leading,   Code::FarBehind,  Code::WellAhead, Code::Leaving,
};

// Which characters are codes, looked up by byte.
constexpr std::array<bool, 256> codeTable()
{
    std::array<bool, 256> table{};
    for (Code code : kOtherCodes)
        table[static_cast<unsigned char>(code)] = true;
    for (const SpeedCode& entry : kSpeedCodes)
        table[static_cast<unsigned char>(entry.code)] = true;
    for (const LaneCode& entry : kLaneCodes)
        table[static_cast<unsigned char>(entry.code)] = true;
    return table;
}

constexpr std::array<bool, 256> kIsCode = codeTable();

} // namespace

std::optional<Code> codeOf(char character)
{
    if (!kIsCode[static_cast<unsigned char>(character)])
        return std::nullopt;
    return static_cast<Code>(character);
}

QByteArray encode(Code code, const QString& text)
{
    QByteArray bytes(1, static_cast<char>(code));
    if (carriesText(code))
        bytes += text.toUtf8();
    return bytes;
}

QByteArray encode(const Message& message)
{
    return encode(message.code, message.text);
}

// Every character as sent, a leading byte order mark included.
QString utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString capText(const QString& text, qsizetype cap)
{
    qsizetype units = 0;
    for (qsizetype points = 0; units < text.size() && points < cap; ++points) {
        const bool pair = text.at(units).isHighSurrogate() && units + 1 < text.size()
            && text.at(units + 1).isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.left(units);
}

QList<Message> Decoder::feed(QByteArrayView piece)
{
    if (piece.isEmpty())
        return {};
    if (m_arrival == Arrival::Starting)
        startArrival(piece.front());

    if (m_arrival == Arrival::Undecided) {
        // Every byte is looked at, however long the arrival: one that no message uses makes it
        // the line's rest. Only what the line can still take is held.
        qsizetype at = 0;
        while (at < piece.size() && codeOf(piece[at]))
            ++at;
        takeAsRest(piece.first(at));
        if (at == piece.size())
            return {};
        m_arrival = Arrival::Rest;
        piece = piece.sliced(at);
    }
    if (m_arrival == Arrival::Rest) {
        takeAsRest(piece);
        return {};
    }
    return decode(piece);
}

// An arrival right after one that ended in a text may be that text's rest.
void Decoder::startArrival(char first)
{
    const std::optional<Code> code = codeOf(first);
    if (!m_textCode || code == Code::Chat) {
        closeLine();
        m_arrival = Arrival::Messages;
    } else if (!code || code == Code::NameLine || code == Code::Leaving) {
        m_arrival = Arrival::Rest;
    } else {
        m_arrival = Arrival::Undecided;
        m_firstCode = *code;
    }
}

void Decoder::takeAsRest(QByteArrayView bytes)
{
    noteLeaving(bytes);
    hold(bytes);
}

// A leaving code in the rest of a line, or behind the first code of an arrival right after one,
// does not act; the connection's close tells whether it was meant.
void Decoder::noteLeaving(QByteArrayView bytes)
{
    if (bytes.contains(static_cast<char>(Code::Leaving)))
        m_leavingHeld = true;
}

QList<Message> Decoder::finish()
{
    QList<Message> messages;
    if (m_arrival == Arrival::Undecided)
        messages = takeFirstCodeOnly();
    if (m_arrival == Arrival::Messages && m_textCode)
        messages.append(Message{*m_textCode, text()});
    if (m_arrival == Arrival::Rest)
        messages.append(Message{*m_textCode, text(), true});
    m_arrival = Arrival::Starting;
    return messages;
}

void Decoder::reset()
{
    closeLine();
    m_arrival = Arrival::Starting;
    m_leavingHeld = false;
}

// Codes act in order; a chat or name line takes everything after its code.
QList<Message> Decoder::decode(QByteArrayView bytes)
{
    QList<Message> messages;
    qsizetype at = 0;
    while (!m_textCode && at < bytes.size()) {
        const std::optional<Code> code = codeOf(bytes[at++]);
        if (!code)
            continue;
        if (carriesText(*code))
            m_textCode = code;
        else
            messages.append(Message{*code, QString()});
    }
    if (m_textCode)
        hold(bytes.sliced(at));
    return messages;
}

// The whole arrival was code characters: the line is over, and the arrival's first code acts
// alone.
QList<Message> Decoder::takeFirstCodeOnly()
{
    closeLine();
    m_arrival = Arrival::Messages;
    return {Message{m_firstCode, QString()}};
}

void Decoder::hold(QByteArrayView bytes)
{
    const qsizetype room = kTextBytes - m_text.size();
    m_text.append(bytes.first(std::min(room, bytes.size())));
}

void Decoder::closeLine()
{
    m_textCode.reset();
    m_text.clear();
}

QString Decoder::text() const
{
    return capText(utf8Text(m_text));
}

QList<Message> decodeArrival(QByteArrayView arrival)
{
    Decoder decoder;
    QList<Message> messages = decoder.feed(arrival);
    messages += decoder.finish();
    return messages;
}

} // namespace NetDuel
