// The wire format: which characters are codes, how messages are written, and how every arrival
// turns into the messages it holds.
#include "net_fixture.h"

#include <QElapsedTimer>

#include <string>

using NetDuel::Code;
using NetDuel::Message;

namespace {

QList<Message> decode(const QByteArray& arrival)
{
    return NetDuel::decodeArrival(arrival);
}

Message line(Code code, const QString& text)
{
    return Message{code, text};
}

QList<Message> codes(const char* characters)
{
    QList<Message> messages;
    for (const char* c = characters; *c; ++c)
        messages.append(Message{*NetDuel::codeOf(*c), QString()});
    return messages;
}

TEST(MessageCodes, exactlyTheThirtySixCharactersOfTheMessageTableAreCodes)
{
    const std::string table = "52w>klmnopqgh0=3zyxrvutsabcdfe798146";
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const bool inTable = table.find(c) != std::string::npos;
        EXPECT_EQ(NetDuel::codeOf(c).has_value(), inTable) << "byte " << byte;
        if (inTable) {
            EXPECT_EQ(static_cast<char>(*NetDuel::codeOf(c)), c);
        }
    }
    EXPECT_EQ(table.size(), 36u);
}

TEST(MessageCodes, codesAreNamedByWhatTheyMean)
{
    EXPECT_EQ(NetDuel::encode(Code::Accelerate), "b");
    EXPECT_EQ(NetDuel::encode(Code::Won), "w");
    EXPECT_EQ(NetDuel::encode(Code::Lost), ">");
    EXPECT_EQ(NetDuel::encode(Code::Speed450), "0");
    EXPECT_EQ(NetDuel::encode(Code::Lane2800), "s");
    EXPECT_EQ(NetDuel::encode(Code::Leaving), "4");
}

TEST(Encoding, aTextGoesAsUtf8BehindItsCodeAndOnlyForChatAndNameLines)
{
    EXPECT_EQ(NetDuel::encode(Code::Chat, QStringLiteral("你好")), QByteArray("5\xe4\xbd\xa0\xe5\xa5\xbd"));
    EXPECT_EQ(NetDuel::encode(Code::NameLine, QStringLiteral("2P : Ann")), QByteArray("22P : Ann"));
    EXPECT_EQ(NetDuel::encode(Code::Chat, QString()), QByteArray("5"));
    EXPECT_EQ(NetDuel::encode(Code::Won, QStringLiteral("stray")), QByteArray("w"));
}

// --- Arrivals ---------------------------------------------------------------------------------

struct ArrivalCase {
    const char* name;
    QByteArray arrival;
    QList<Message> messages;
};

void PrintTo(const ArrivalCase& c, std::ostream* out)
{
    *out << c.name;
}

class Arrivals : public testing::TestWithParam<ArrivalCase> {};

TEST_P(Arrivals, holdEveryMessageInOrder)
{
    EXPECT_EQ(decode(GetParam().arrival), GetParam().messages);
}

const QString kName = QStringLiteral("2P : Bob");

INSTANTIATE_TEST_SUITE_P(
    Merged, Arrivals,
    testing::Values(
        ArrivalCase{"empty", "", {}},
        ArrivalCase{"speedLaneWinLossLead", "lkw>8", codes("lkw>8")},
        ArrivalCase{"twelveWins", "wwwwwwwwwwww", codes("wwwwwwwwwwww")},
        ArrivalCase{"nameLine", "22P : Bob", {line(Code::NameLine, kName)}},
        // Nothing ends a text: codes behind a name line become part of it.
        ArrivalCase{"codesBehindANameLine", "22P : Boblk", {line(Code::NameLine, kName + "lk")}},
        ArrivalCase{"codesBeforeANameLine", "qz22P : Bob", {codes("qz")[0], codes("qz")[1],
                                                              line(Code::NameLine, kName)}},
        ArrivalCase{"nameLineAnswered", "22P : Bob22P : Bob", {line(Code::NameLine, kName + "22P : Bob")}},
        ArrivalCase{"loneChat", "5", {line(Code::Chat, QString())}},
        ArrivalCase{"chatHoldsOtherCodes", "5w>4", {line(Code::Chat, QStringLiteral("w>4"))}},
        ArrivalCase{"otherCharactersAreSkipped", "W?L\r\n l", codes("l")},
        ArrivalCase{"aLeavingInTheMiddle", "b4b", codes("b4b")},
        ArrivalCase{"multibyteOutsideATextIsSkipped", "\xe4\xb8\xadk\xff", codes("k")},
        ArrivalCase{"nulBytesAreSkipped", QByteArray("k\0m", 3), codes("km")}),
    [](const testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

// --- Texts in many scripts --------------------------------------------------------------------

class ChatScripts : public testing::TestWithParam<const char*> {};

TEST_P(ChatScripts, arriveIntactThroughEncodingAndDecoding)
{
    const QString text = QString::fromUtf8(GetParam());
    for (Code code : {Code::Chat, Code::NameLine}) {
        const QList<Message> back = decode(NetDuel::encode(code, text));
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back[0], line(code, text));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ChatScripts,
                         testing::Values("1P : 陳大文", "準備好了嗎？賽車開始！", "こんにちは、レース",
                                         "Привет, гонщик", "مرحبا بالسائق", "Γειά σου", "नमस्ते",
                                         "🏎️💨 fast 🏁", "tab\tand spaces  ",
                                         "\xef\xbb\xbf starts with a zero-width no-break space"));

struct InvalidCase {
    const char* name;
    QByteArray arrival;
    QString text;
};

class InvalidBytes : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidBytes, becomeReplacementCharactersInTheText)
{
    const QList<Message> messages = decode(GetParam().arrival);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], line(Code::Chat, GetParam().text));
}

const QChar kReplacement(0xFFFD);

INSTANTIATE_TEST_SUITE_P(
    Texts, InvalidBytes,
    testing::Values(InvalidCase{"stray", "5\xff\xfe" "abc", QString(2, kReplacement) + "abc"},
                    InvalidCase{"cutAtTheEnd", "5ab\xe4\xb8", "ab" + QString(2, kReplacement)},
                    InvalidCase{"overlong", "5\xc0\x80y", QString(2, kReplacement) + "y"},
                    InvalidCase{"loneSurrogate", "5\xed\xa0\x80z", QString(3, kReplacement) + "z"},
                    InvalidCase{"codePage950", "5\xa7\x41\xa6\x6e", QString(kReplacement) + "A"
                                                                        + QString(kReplacement) + "n"}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

// --- Caps and pieces --------------------------------------------------------------------------

TEST(TextCap, keepsTheFirst256CharactersWithoutSplittingOne)
{
    const QString chinese = QString(300, QChar(0x4E2D));
    EXPECT_EQ(decode(NetDuel::encode(Code::Chat, chinese))[0].text, chinese.left(256));

    QString cars;
    for (int i = 0; i < 300; ++i)
        cars += QStringLiteral("🏎");
    const QString text = decode(NetDuel::encode(Code::NameLine, cars))[0].text;
    EXPECT_EQ(text.size(), 512); // 256 characters of two UTF-16 units each
    EXPECT_EQ(text, cars.left(512));

    const QString invalid = decode("5" + QByteArray(5000, '\xff'))[0].text;
    EXPECT_EQ(invalid, QString(256, kReplacement));
}

// However an arrival is cut into pieces, the same messages come out.
TEST(Pieces, giveTheSameMessagesAsTheWholeArrivalAtEveryCut)
{
    const QList<QByteArray> arrivals{
        "lkw>8", "qz22P : 陳大文", "5こんにちは", "k5ab\xe4\xb8\xad\xff" "cd", "8" + QByteArray(1100, 'l'),
        "5" + QByteArray(300, 'x') + "\xe4\xb8\xad" + QByteArray(900, 'y'),
    };
    for (const QByteArray& arrival : arrivals) {
        const QList<Message> whole = decode(arrival);
        for (qsizetype cut = 0; cut <= arrival.size(); ++cut) {
            NetDuel::Decoder decoder;
            QList<Message> pieces = decoder.feed(QByteArrayView(arrival).first(cut));
            pieces += decoder.feed(QByteArrayView(arrival).sliced(cut));
            if (const std::optional<Message> last = decoder.finish())
                pieces.append(*last);
            ASSERT_EQ(pieces, whole) << "cut at " << cut << " of " << arrival.toStdString();
        }
    }
}

TEST(Pieces, aTextEndsWithItsArrivalAndTheNextArrivalStartsWithACode)
{
    NetDuel::Decoder decoder;
    EXPECT_TRUE(decoder.feed("5hel").isEmpty());
    EXPECT_EQ(decoder.finish(), line(Code::Chat, QStringLiteral("hel")));
    EXPECT_EQ(decoder.feed("lo"), codes("lo"));
    EXPECT_EQ(decoder.finish(), std::nullopt);
}

// One endless chat line of 10 MB, read in pieces as the link reads it: the text stays at its
// cap and the whole flood takes well under a second.
TEST(Flood, anEndlessChatLineIsCappedInBoundedTime)
{
    const QByteArray piece(4096, 'x');
    NetDuel::Decoder decoder;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(decoder.feed("5").isEmpty());
    for (int i = 0; i < 10 * 256; ++i)
        ASSERT_TRUE(decoder.feed(piece).isEmpty());
    const std::optional<Message> chat = decoder.finish();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->text, QString(256, QChar('x')));
    EXPECT_LT(clock.elapsed(), 2000);
}

} // namespace
