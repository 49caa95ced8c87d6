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
    if (m_arrival == Arrival::Starting) {
        // A line that fills its cap is whole: nothing the other machine sends is longer.
        const bool lineOpen = m_textCode && m_text.size() < kTextBytes;
        if (lineOpen && piece.front() != static_cast<char>(Code::Chat)) {
            m_arrival = Arrival::Undecided;
            m_undecidedFrom = m_text.size();
        } else {
            closeLine();
            m_arrival = Arrival::Messages;
        }
    }

    QList<Message> messages;
    if (m_arrival == Arrival::Undecided) {
        qsizetype at = 0;
        while (at < piece.size() && m_text.size() < kTextBytes) {
            const char byte = piece[at++];
            m_text.append(byte);
            if (!codeOf(byte)) {
                m_arrival = Arrival::Rest;
                break;
            }
        }
        piece = piece.sliced(at);
        if (m_arrival == Arrival::Undecided) {
            if (m_text.size() < kTextBytes)
                return {};
            // As much as the line could still take, and all of it codes: these are messages.
            messages = takeUndecided();
        }
    }
    if (m_arrival == Arrival::Rest) {
        hold(piece);
        return {};
    }
    messages += decode(piece);
    return messages;
}

QList<Message> Decoder::finish()
{
    QList<Message> messages;
    if (m_arrival == Arrival::Undecided)
        messages = takeUndecided();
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

// The arrival's bytes so far were codes after all: the open line ends, and they act.
QList<Message> Decoder::takeUndecided()
{
    const QByteArray bytes = m_text.sliced(m_undecidedFrom);
    closeLine();
    m_arrival = Arrival::Messages;
    return decode(bytes);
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
