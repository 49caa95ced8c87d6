// The wire format: which characters are codes, how messages are written, and how every arrival
// turns into the messages it holds.
#include "net_fixture.h"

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

// The whole line so far, after its rest came in a later arrival.
Message rest(Code code, const QString& text)
{
    return Message{code, text, true};
}

// Arrivals one after the other through one decoder, each whole.
QList<Message> decodeArrivals(const QList<QByteArray>& arrivals)
{
    NetDuel::Decoder decoder;
    QList<Message> messages;
    for (const QByteArray& arrival : arrivals) {
        messages += decoder.feed(arrival);
        messages += decoder.finish();
    }
    return messages;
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

// However an arrival is cut into pieces, the same messages come out, after an arrival that
// left a line open as after one that did not.
TEST(Pieces, giveTheSameMessagesAsTheWholeArrivalAtEveryCut)
{
    const QList<QByteArray> arrivals{
        "lkw>8", "qz22P : 陳大文", "5こんにちは", "k5ab\xe4\xb8\xad\xff" "cd", "8" + QByteArray(1100, 'l'),
        "5" + QByteArray(300, 'x') + "\xe4\xb8\xad" + QByteArray(900, 'y'), "finish, I will win now",
        "wwww", "22P : late", QByteArray(1100, 'l') + " tail", "lk5a b",
    };
    for (const QByteArray& before : {QByteArray(), QByteArray("5see you at the ")}) {
        for (const QByteArray& arrival : arrivals) {
            const QList<Message> whole = decodeArrivals({before, arrival});
            for (qsizetype cut = 0; cut <= arrival.size(); ++cut) {
                NetDuel::Decoder decoder;
                QList<Message> pieces = decoder.feed(before);
                pieces += decoder.finish();
                pieces += decoder.feed(QByteArrayView(arrival).first(cut));
                pieces += decoder.feed(QByteArrayView(arrival).sliced(cut));
                pieces += decoder.finish();
                ASSERT_EQ(pieces, whole) << "cut at " << cut << " of " << arrival.toStdString() << " after "
                                         << before.toStdString();
            }
        }
    }
}

// --- A line cut in two ------------------------------------------------------------------------

struct CutCase {
    const char* name;
    QList<QByteArray> arrivals;
    QList<Message> messages;
};

void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArrivalsInARow : public testing::TestWithParam<CutCase> {};

TEST_P(ArrivalsInARow, tellTheRestOfALineFromCodes)
{
    EXPECT_EQ(decodeArrivals(GetParam().arrivals), GetParam().messages);
}

const QString kSeeYou = QStringLiteral("see you at the ");

INSTANTIATE_TEST_SUITE_P(
    Cuts, ArrivalsInARow,
    testing::Values(
        CutCase{"restOfAChatLine",
                {"5see you at the ", "finish, I will win now"},
                {line(Code::Chat, kSeeYou), rest(Code::Chat, kSeeYou + "finish, I will win now")}},
        CutCase{"cutInThree",
                {"5see you ", "at the ", "finish!"},
                {line(Code::Chat, "see you "), rest(Code::Chat, "see you at the "),
                 rest(Code::Chat, "see you at the finish!")}},
        CutCase{"restOfANameLine",
                {"22P : Bo", "b Smith"},
                {line(Code::NameLine, "2P : Bo"), rest(Code::NameLine, "2P : Bob Smith")}},
        CutCase{"aCharacterCutInTwo",
                {"5中\xe6", "\x96\x87字"},
                {line(Code::Chat, QStringLiteral("中") + QChar(0xFFFD)), rest(Code::Chat, QStringLiteral("中文字"))}},
        // Codes merged behind the rest go with it; they come again on the next tick.
        CutCase{"codesBehindTheRest", {"5see ", "you!qq"}, {line(Code::Chat, "see "), rest(Code::Chat, "see you!qq")}},
        // Codes after a line cannot be told from more of it: the first arrival of them acts on its
        // first code alone, and the line is over. Later arrivals act whole.
        CutCase{"codesAfterALine",
                {"5see you", "lkw>8", "a b"},
                {line(Code::Chat, "see you"), codes("l")[0], codes("a")[0], codes("b")[0]}},
        CutCase{"aNewChatLineAfterALine",
                {"5first line", "5second line"},
                {line(Code::Chat, "first line"), line(Code::Chat, "second line")}},
        // A rest that starts with the chat code is taken for a new line: still no code acts.
        CutCase{"aRestThatLooksLikeANewLine",
                {"5meet at ", "5 o'clock"},
                {line(Code::Chat, "meet at "), line(Code::Chat, " o'clock")}},
        // However long the line, it stays open for its rest; the cap only limits what is kept.
        CutCase{"aLineAtItsCapStaysOpen",
                {"5" + QByteArray(NetDuel::kTextBytes, 'x'), "a b"},
                {line(Code::Chat, QString(256, QChar('x'))), rest(Code::Chat, QString(256, QChar('x')))}},
        // A rest longer than the line may hold is looked at to its end: one blank makes it a rest.
        CutCase{"aRestLongerThanTheCap",
                {"5see you ", QByteArray(NetDuel::kTextBytes + 100, 'l') + " later"},
                {line(Code::Chat, "see you "), rest(Code::Chat, "see you " + QString(248, QChar('l')))}},
        // Nothing tells a rest made only of code characters from codes: its first character acts
        // alone.
        CutCase{"aRestOfCodeCharactersActsOnItsFirstAlone",
                {"5see you ", "soon"},
                {line(Code::Chat, "see you "), codes("s")[0]}},
        // The codes that a name line or a leaving begins cannot follow a line as messages of their
        // own: a name line only ever opens a connection, and a leaving shows itself by the close
        // that follows it. Either is more of the line.
        CutCase{"aRestThatBeginsWithTheNameLinesCode",
                {"5meet at ", "2"},
                {line(Code::Chat, "meet at "), rest(Code::Chat, "meet at 2")}},
        CutCase{"aRestOfNameLineCodes", {"22P : Bob", "2"}, {line(Code::NameLine, kName), rest(Code::NameLine, kName + "2")}}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// A leaving code that comes where a line's rest can come goes onto the line or is dropped, and the
// decoder holds it for the connection's close to decide. One that acts, or that a line sent in the
// same arrival carries, is not held.
struct HeldLeavingCase {
    const char* name;
    QList<QByteArray> arrivals;
    QList<Message> messages;
    bool held;
};

void PrintTo(const HeldLeavingCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeavingAfterALine : public testing::TestWithParam<HeldLeavingCase> {};

TEST_P(LeavingAfterALine, isHeldForTheCloseOnlyWhereItCouldBeText)
{
    NetDuel::Decoder decoder;
    QList<Message> messages;
    for (const QByteArray& arrival : GetParam().arrivals) {
        messages += decoder.feed(arrival);
        messages += decoder.finish();
    }
    EXPECT_EQ(messages, GetParam().messages);
    EXPECT_EQ(decoder.leavingHeld(), GetParam().held);
    decoder.reset();
    EXPECT_FALSE(decoder.leavingHeld());
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, LeavingAfterALine,
    testing::Values(
        HeldLeavingCase{"alone", {"5see you at ", "4"},
                        {line(Code::Chat, "see you at "), rest(Code::Chat, "see you at 4")}, true},
        HeldLeavingCase{"inARest", {"5see you ", "at 4 o'clock"},
                        {line(Code::Chat, "see you "), rest(Code::Chat, "see you at 4 o'clock")}, true},
        HeldLeavingCase{"behindTheFirstCode", {"5see you ", "lk4"}, {line(Code::Chat, "see you "), codes("l")[0]}, true},
        HeldLeavingCase{"afterTheLineIsOver", {"5see you ", "l", "4"},
                        {line(Code::Chat, "see you "), codes("l")[0], codes("4")[0]}, false},
        HeldLeavingCase{"withoutALine", {"lk4"}, codes("lk4"), false},
        HeldLeavingCase{"inALine", {"5see you at 4"}, {line(Code::Chat, "see you at 4")}, false}),
    [](const testing::TestParamInfo<HeldLeavingCase>& info) { return std::string(info.param.name); });

TEST(ArrivalsInARow, aResetForgetsTheOpenLine)
{
    NetDuel::Decoder decoder;
    decoder.feed("5see you at the ");
    decoder.finish();
    decoder.reset();
    EXPECT_EQ(decoder.heldBytes(), 0);
    EXPECT_EQ(decoder.feed("22P : Bob"), QList<Message>());
    EXPECT_EQ(decoder.finish(), QList<Message>{line(Code::NameLine, kName)});
}

// One endless chat line of 10 MB, read in pieces as the link reads it, and an endless line cut
// into many arrivals: the decoder never holds more than the cap of one text.
TEST(Flood, anEndlessChatLineHoldsNoMoreThanItsCap)
{
    const QByteArray piece(4096, 'x');
    NetDuel::Decoder decoder;
    EXPECT_TRUE(decoder.feed("5").isEmpty());
    for (int i = 0; i < 10 * 256; ++i) {
        ASSERT_TRUE(decoder.feed(piece).isEmpty());
        ASSERT_LE(decoder.heldBytes(), NetDuel::kTextBytes);
    }
    EXPECT_EQ(decoder.finish(), QList<Message>{line(Code::Chat, QString(256, QChar('x')))});
}

TEST(Flood, anEndlessLineInManyArrivalsHoldsNoMoreThanItsCap)
{
    NetDuel::Decoder decoder;
    decoder.feed("5 ");
    decoder.finish();
    const QByteArray piece = QByteArray("x ").repeated(2048);
    for (int arrival = 0; arrival < 500; ++arrival) {
        decoder.feed(piece);
        ASSERT_LE(decoder.heldBytes(), NetDuel::kTextBytes);
        decoder.feed(piece);
        ASSERT_LE(decoder.heldBytes(), NetDuel::kTextBytes);
        const QList<Message> messages = decoder.finish();
        if (arrival == 0) {
            EXPECT_EQ(messages, QList<Message>{rest(Code::Chat, " " + QString(piece).left(255))});
        }
    }
}

} // namespace
