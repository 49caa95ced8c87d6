#include "netduel/protocol.h"

#include <QStringDecoder>

#include <array>

namespace NetDuel {
namespace {

// A character takes at most four bytes of UTF-8, and invalid bytes give a replacement character
// for every four of them at the least, so the first kTextCap characters of a text always lie
// within this many bytes of it.
constexpr qsizetype kTextBytes = 4 * kTextCap;

constexpr Code kCodes[] = {
    Code::Chat,       Code::NameLine,   Code::Won,        Code::Lost,      Code::SpeedStopped,
    Code::Speed50,    Code::Speed100,   Code::Speed150,   Code::Speed200,  Code::Speed250,
    Code::Speed300,   Code::Speed350,   Code::Speed400,   Code::Speed450,  Code::Speed500,
    Code::Speed550,   Code::Lane0,      Code::Lane400,    Code::Lane800,   Code::Lane1300,
    Code::Lane1800,   Code::Lane2100,   Code::Lane2400,   Code::Lane2800,  Code::Turbo,
    Code::Accelerate, Code::SteerLeft,  Code::SteerRight, Code::Brake,     Code::Missile,
    Code::Stop,       Code::Trailing,   Code::Leading,    Code::FarBehind, Code::WellAhead,
    Code::Leaving,
};

// Which characters are codes, looked up by byte.
constexpr std::array<bool, 256> codeTable()
{
    std::array<bool, 256> table{};
    for (Code code : kCodes)
        table[static_cast<unsigned char>(code)] = true;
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
    QList<Message> messages;
    qsizetype at = 0;
    while (!m_textCode && at < piece.size()) {
        const std::optional<Code> code = codeOf(piece[at++]);
        if (!code)
            continue;
        if (carriesText(*code))
            m_textCode = code;
        else
            messages.append(Message{*code, QString()});
    }
    if (m_textCode && at < piece.size()) {
        const qsizetype room = kTextBytes - m_text.size();
        m_text.append(piece.sliced(at, std::min(room, piece.size() - at)));
    }
    return messages;
}

std::optional<Message> Decoder::finish()
{
    std::optional<Message> line;
    if (m_textCode)
        line = Message{*m_textCode, capText(utf8Text(m_text))};
    reset();
    return line;
}

void Decoder::reset()
{
    m_textCode.reset();
    m_text.clear();
}

QList<Message> decodeArrival(QByteArrayView arrival)
{
    Decoder decoder;
    QList<Message> messages = decoder.feed(arrival);
    if (std::optional<Message> line = decoder.finish())
        messages.append(*line);
    return messages;
}

} // namespace NetDuel
