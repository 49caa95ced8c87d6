// Every sound effect and every tune of the game, at each place the player hears it: the place runs
// as the game runs it (a countdown step, a tick, a key, a click, a message, a load), and what it
// plays is compared with the file's own name, written out here as the files beside the program
// are named. So a place that plays the wrong file fails, whatever the game's names for it say.
#include "test_support.h"

#include "bonus/shooter_screen.h"
#include "duel/duel_screen.h"
#include "frontend/title_screen.h"
#include "netduel/local_link.h"
#include "netduel/net_race_screen.h"
#include "stages/stage_screen.h"

#include "common/keys.h"
#include "common/music.h"
#include "common/program.h"
#include "common/sound.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using NetDuel::RaceTimer;

// The other machine of a network duel: a race model with its session, heard by nobody here.
struct OtherMachine {
    // The session is built in the initializer from the model, so the model must be declared before
    // the session. The other machine's playSound does nothing, so only this machine's sounds reach
    // the recorder.
    explicit OtherMachine(std::unique_ptr<NetDuel::Link> link)
        : session(model, std::move(link))
    {
        model.load();
        session.playSound = [](Sound::Effect) {};
    }

    // Declaration order matters: session holds the model, so model is constructed first.
    NetDuel::RaceModel model;
    NetDuel::Session session;
};

// The places that make sounds, each a screen of the test's own with its timers run by hand, and
// what they played. The tunes go to a music engine that writes to a scratch file, so the file the
// synthesiser plays can be asked for.
class Places {
public:
    // Installs the shared music engine, a recorder that appends each sound file played to heard,
    // and an end handler that does nothing. It then unloads the title and resets the title's story
    // state.
    explicit Places(MusicEngine& engine)
    {
        MediaPlayer::setEngine(&engine);
        Sound::setRecorder([this](const QString& file) { heard << file; });
        Program::setEndHandler([] {});
        resetTitle();
    }

    // Loaded screens are unloaded first, then the title is reset. The posted deferred deletes are
    // run twice: once before the owned screens are freed and once after. The hooks are removed
    // last, after everything that might still play has been unloaded and freed.
    ~Places()
    {
        for (Screen* screen : m_screens)
            screen->Unload();
        resetTitle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_netRace.reset();
        m_otherMachine.reset();
        m_stages.clear();
        m_duel.reset();
        m_shooter.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sound::setOutputDevices(std::nullopt);
        Program::setEndHandler({});
        Sound::setRecorder(nullptr);
        MediaPlayer::setEngine(nullptr);
    }

    // The recorder lambda captures this, so a copy would leave a recorder pointing at the wrong
    // object.
    Places(const Places&) = delete;
    Places& operator=(const Places&) = delete;

    // The program's title screen, loaded, at the start of its story.
    TitleScreen& title()
    {
        // The constructor unloaded the title and reset its story, so this load starts from the
        // beginning and plays the title's tune.
        TitleScreen::get().Load();
        return TitleScreen::get();
    }

    // Every call makes a new stage and keeps it in m_stages, so references handed out stay valid.
    // The race and countdown timers are stepped by hand, so only the test's explicit ticks move
    // the stage.
    StageScreen& stage(int number)
    {
        m_stages.push_back(std::make_unique<StageScreen>(number));
        StageScreen& s = *m_stages.back();
        loaded(s);
        stepByHand(s.ui().raceTimer);
        stepByHand(s.ui().countdownTimer);
        return s;
    }

    // Space and the whole countdown: the race has just started.
    StageScreen& racingStage(int number)
    {
        // Space starts the countdown. Three ticks give the numbers and the fourth gives the go
        // signal, so five ticks take the countdown past it. The check confirms that the race timer
        // is running by then.
        StageScreen& s = stage(number);
        s.onKeyDown(KeyCode::Space);
        for (int i = 0; i < 5; ++i)
            s.countdownTick();
        EXPECT_TRUE(s.ui().raceTimer->Enabled());
        return s;
    }

    DuelScreen& duel()
    {
        // The duel's countdown runs from the load; no key starts it, unlike a stage.
        m_duel = std::make_unique<DuelScreen>();
        loaded(*m_duel);
        stepByHand(m_duel->ui().raceTimer);
        stepByHand(m_duel->ui().countdownTimer);
        return *m_duel;
    }

    DuelScreen& racingDuel()
    {
        // Five countdown ticks take the duel past its go signal, which comes on the fourth.
        DuelScreen& d = duel();
        for (int i = 0; i < 5; ++i)
            d.countdownTimerTick();
        EXPECT_TRUE(d.ui().raceTimer->Enabled());
        return d;
    }

    NetDuel::NetRaceScreen& netRace()
    {
        // The two ends of one in-process link: the screen keeps one, the other machine the other.
        auto [screenLink, otherLink] = NetDuel::LocalLink::makePair();
        m_netRace = std::make_unique<NetDuel::NetRaceScreen>(std::move(screenLink));
        m_otherMachine = std::make_unique<OtherMachine>(std::move(otherLink));
        loaded(*m_netRace);
        // Every timer of the race screen, so none of them fires on its own.
        for (Timer* timer : m_netRace->ui().timers)
            stepByHand(timer);
        return *m_netRace;
    }

    // This machine hosts, the other joins; both names have arrived, so the countdown runs.
    NetDuel::NetRaceScreen& pairedNetRace()
    {
        // This machine hosts with the name Amy; the other machine joins as a guest with the
        // loopback address. Pairing finishes only once the messages have crossed the link, which
        // qWaitFor lets happen by running the event loop for up to 30 seconds.
        NetDuel::NetRaceScreen& s = netRace();
        s.session.connectClicked();
        s.model.dialogLoaded();
        s.session.hostConfirmed(QStringLiteral("Amy"));
        OtherMachine& other = otherMachine();
        other.session.connectClicked();
        other.model.dialogLoaded();
        other.model.guestChosen();
        other.session.guestConfirmed(QStringLiteral("小明"), QStringLiteral("127.0.0.1"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.ui().timer(RaceTimer::Countdown)->Enabled(); }, 30000))
            << "the two machines did not pair";
        return s;
    }

    NetDuel::NetRaceScreen& racingNetRace()
    {
        NetDuel::NetRaceScreen& s = pairedNetRace();
        // The network countdown has five numbers and its go signal on the sixth tick, so seven
        // ticks leave the race tick running.
        for (int i = 0; i < 7; ++i)
            s.timerTicked(RaceTimer::Countdown);
        EXPECT_TRUE(s.ui().timer(RaceTimer::RaceTick)->Enabled());
        return s;
    }

    OtherMachine& otherMachine() { return *m_otherMachine; }

    // The shooter on a machine with a sound device, as its load finds it.
    ShooterScreen& shooter()
    {
        // A machine with one sound device; the destructor clears the device count with nullopt.
        Sound::setOutputDevices(1);
        m_shooter = std::make_unique<ShooterScreen>();
        loaded(*m_shooter);
        stepByHand(m_shooter->ui().moveTimer);
        return *m_shooter;
    }

    // Waits, with a limit no working run comes near, until something has been heard.
    bool waitUntilHeard()
    {
        // qWaitFor runs the event loop while it waits, so messages from the other machine are
        // delivered meanwhile.
        return QTest::qWaitFor([this] { return !heard.isEmpty(); }, 30000);
    }

    QStringList heard;

private:
    // Records the screen, so the destructor unloads it.
    void loaded(Screen& screen)
    {
        screen.Load();
        m_screens.push_back(&screen);
    }

    // Sets the same story fields that the front-end fixture resets: step unset, no clicks,
    // difficulty 0.
    static void resetTitle()
    {
        TitleScreen& t = TitleScreen::get();
        t.Unload();
        t.storyStep.reset();
        t.clicks = 0;
        t.difficulty = 0;
    }

    // These pointers do not own the screens; the title singleton is never added here.
    std::vector<Screen*> m_screens;
    std::vector<std::unique_ptr<StageScreen>> m_stages;
    std::unique_ptr<DuelScreen> m_duel;
    std::unique_ptr<NetDuel::NetRaceScreen> m_netRace;
    std::unique_ptr<OtherMachine> m_otherMachine;
    std::unique_ptr<ShooterScreen> m_shooter;
};

// One music engine for all the cases: it writes to a scratch file as a sound card would play.
class SoundsAndTunesTest : public ::testing::Test {
protected:
    // One engine serves every case. Its file driver writes raw audio into the scratch directory
    // instead of to a sound card. Both objects are made with new, so they last from the suite's
    // first case to its last.
    static void SetUpTestSuite()
    {
        s_scratch = new QTemporaryDir;
        MusicEngine::Options options;
        options.drivers = {QStringLiteral("file")};
        options.settings = {{QStringLiteral("audio.file.name"), s_scratch->filePath(QStringLiteral("music.raw"))},
                            {QStringLiteral("audio.file.type"), QStringLiteral("raw")}};
        s_engine = new MusicEngine(options);
    }

    static void TearDownTestSuite()
    {
        // The engine is deleted before the scratch directory that holds the file it writes.
        delete s_engine;
        s_engine = nullptr;
        delete s_scratch;
        s_scratch = nullptr;
    }

    static MusicEngine& engine() { return *s_engine; }

private:
    static inline QTemporaryDir* s_scratch = nullptr;
    static inline MusicEngine* s_engine = nullptr;
};

// --- Sound effects ------------------------------------------------------------------------------

struct EffectCase {
    const char* name;
    const char* place; // what the player does or sees when the sound plays
    const char* file;  // the file constant, as the file beside the program is named
    // Brings a place to the moment and runs it; the sounds heard before it are forgotten.
    void (*run)(Places& p);
};

// gtest prints the place of a failing case, not the struct's bytes.
void PrintTo(const EffectCase& c, std::ostream* out)
{
    *out << c.place;
}

class EffectsHeard : public SoundsAndTunesTest, public ::testing::WithParamInterface<EffectCase> {};

// The recorder may log one file several times; the countdown, for example, plays three beeps.
// Duplicates are removed, and what remains must be exactly the one expected file, so any other
// file heard fails the case.
TEST_P(EffectsHeard, eachPlacePlaysItsOwnFile)
{
    const EffectCase& c = GetParam();
    Places places(engine());
    c.run(places);
    QStringList files = places.heard;
    files.removeDuplicates();
    EXPECT_EQ(files, QStringList{QString::fromLatin1(c.file)}) << c.place;
}

// A place in twips, moved down the screen.
Race::Place below(Race::Place place, float twips)
{
    // The top grows down the screen, so 1000 twips puts the place 1000 twips lower.
    return {place.left, place.top + twips};
}

// Where wall 1 will stand after the coming tick, the shot waits exactly at its blast corner, out of
// sight, so that nothing else of the tick touches it.
void waitAtWallOnesBlastCorner(ShooterScreen& s, Shooter::Sprite& shot)
{
    // A copy is ticked, so the real model does not move. For example, if wall 1 will be at left
    // 1000, top 3000, the shot goes to left 1200, top 2800.
    Shooter::Model next = s.model();
    next.tick();
    const Race::Place wall = next.scene.walls[1];
    shot = Shooter::Sprite{{wall.left + 200, wall.top - 200}, false};
}

// Each run clears heard just before the moment it tests, so sounds from loading and from earlier
// steps do not count.
const EffectCase kEffects[] = {
    // Start countdowns: a beep on each number, a bell on the go signal.
    {"stageCountdownNumbers", "each number of a stage's start countdown", "\\1.wav",
     [](Places& p) {
         StageScreen& s = p.stage(1);
         // Space starts the stage's countdown; the three ticks after it play the numbers 3, 2 and
         // 1.
         s.onKeyDown(KeyCode::Space);
         p.heard.clear();
         for (int number = 3; number >= 1; --number)
             s.countdownTick();
     }},
    {"stageGo", "the go signal of a stage's start countdown", "\\Ding.wav",
     [](Places& p) {
         StageScreen& s = p.stage(1);
         s.onKeyDown(KeyCode::Space);
         for (int number = 3; number >= 1; --number)
             s.countdownTick();
         p.heard.clear();
         // The fourth tick is the go signal.
         s.countdownTick();
     }},
    {"duelCountdownNumbers", "each number of the duel's start countdown", "\\1.wav",
     [](Places& p) {
         DuelScreen& d = p.duel();
         // No key is needed: the duel's countdown starts when it loads.
         p.heard.clear();
         for (int number = 3; number >= 1; --number)
             d.countdownTimerTick();
     }},
    {"duelGo", "the go signal of the duel's start countdown", "\\Ding.wav",
     [](Places& p) {
         DuelScreen& d = p.duel();
         for (int number = 3; number >= 1; --number)
             d.countdownTimerTick();
         p.heard.clear();
         d.countdownTimerTick();
     }},
    {"netRaceCountdownNumbers", "each number of the network race's start countdown", "\\1.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.pairedNetRace();
         p.heard.clear();
         // The network countdown has five numbers, one more than the three of the stage and the
         // duel; its go signal comes on the sixth tick.
         for (int number = 5; number >= 1; --number)
             s.timerTicked(RaceTimer::Countdown);
     }},
    {"netRaceGo", "the go signal of the network race's start countdown", "\\Ding.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.pairedNetRace();
         for (int number = 5; number >= 1; --number)
             s.timerTicked(RaceTimer::Countdown);
         p.heard.clear();
         s.timerTicked(RaceTimer::Countdown);
     }},

    // The stages' pause key.
    {"stagePause", "P pauses the race of stages 1 to 4", "\\Ding.wav",
     [](Places& p) {
         StageScreen& s = p.racingStage(1);
         p.heard.clear();
         s.onKeyDown(KeyCode::P);
     }},
    {"stageFivePause", "P pauses the race of stage 5", "\\Ding.wav",
     [](Places& p) {
         StageScreen& s = p.racingStage(5);
         p.heard.clear();
         s.onKeyDown(KeyCode::P);
     }},

    // Collisions in a stage and in the duel at one keyboard.
    {"stageCarMeetsRival", "a rival's car meets the player's in a stage", "\\C6.wav",
     [](Places& p) {
         StageScreen& s = p.racingStage(1);
         // Putting the rival exactly on the player's car makes the next race tick find the two
         // overlapping.
         s.model.rivals[0] = s.model.playerCar;
         p.heard.clear();
         s.raceTick();
     }},
    {"stageCarMeetsBlocker", "the blocking car meets the player's in a stage", "\\C6.wav",
     [](Places& p) {
         StageScreen& s = p.racingStage(5);
         s.model.blocker = s.model.playerCar;
         p.heard.clear();
         s.raceTick();
     }},
    {"duelRivalRamsPlayer", "a computer car meets a player's car in the duel", "\\C6.wav",
     [](Places& p) {
         DuelScreen& d = p.racingDuel();
         // The collision is set up and detected in player 1's view, the left one.
         d.model.rivalOne.car[Duel::LeftView] = d.model.one.car[Duel::LeftView];
         p.heard.clear();
         d.raceTimerTick();
     }},
    {"duelMissileMeetsRival", "a missile meets a computer car in the duel", "\\C6.wav",
     [](Places& p) {
         DuelScreen& d = p.racingDuel();
         // The missile's flight of this tick ends on the computer car.
         d.model.one.missile[Duel::LeftView] = below(d.model.rivalTwo.car[Duel::LeftView], 1000);
         p.heard.clear();
         d.raceTimerTick();
     }},
    {"duelMissileMeetsPlayerTwo", "player 1's missile meets player 2's car in the duel", "\\C6.wav",
     [](Places& p) {
         DuelScreen& d = p.racingDuel();
         // As in the case above, the missile starts 1000 twips below the car, and this tick's
         // flight ends on it.
         d.model.one.missile[Duel::LeftView] = below(d.model.two.car[Duel::LeftView], 1000);
         p.heard.clear();
         d.raceTimerTick();
     }},
    {"duelMissileMeetsPlayerOne", "player 2's missile meets player 1's car in the duel", "\\C6.wav",
     [](Places& p) {
         DuelScreen& d = p.racingDuel();
         // Player 2's missile and player 1's car are taken from player 2's view, the right one.
         d.model.two.missile[Duel::RightView] = below(d.model.one.car[Duel::RightView], 1000);
         p.heard.clear();
         d.raceTimerTick();
     }},

    // Collisions in the network race.
    {"netRaceCarMeetsHostRival", "the host's computer car meets the own car in the network race", "\\c9.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.racingNetRace();
         // Putting the host's computer car on this machine's own car makes the next race tick find
         // them overlapping.
         s.model.view.hostRival = s.model.view.ownCar;
         p.heard.clear();
         s.timerTicked(RaceTimer::RaceTick);
     }},
    {"netRaceCarMeetsGuestRival", "the guest's computer car meets the own car in the network race", "\\c9.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.racingNetRace();
         s.model.view.guestRival = s.model.view.ownCar;
         p.heard.clear();
         s.timerTicked(RaceTimer::RaceTick);
     }},
    {"netRaceMissileMeetsHostRival", "the own missile meets the host's computer car in the network race", "\\c9.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.racingNetRace();
         s.model.view.ownMissile = below(s.model.view.hostRival, 1000);
         p.heard.clear();
         s.timerTicked(RaceTimer::RaceTick);
     }},
    {"netRaceMissileMeetsGuestRival", "the own missile meets the guest's computer car in the network race", "\\c9.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.racingNetRace();
         s.model.view.ownMissile = below(s.model.view.guestRival, 1000);
         p.heard.clear();
         s.timerTicked(RaceTimer::RaceTick);
     }},
    {"netRaceOtherMissileMeetsHostRival", "the other missile meets the host's computer car in the network race",
     "\\c9.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.racingNetRace();
         s.model.view.otherMissile = below(s.model.view.hostRival, 1000);
         p.heard.clear();
         s.timerTicked(RaceTimer::RaceTick);
     }},
    {"netRaceOtherMissileMeetsGuestRival", "the other missile meets the guest's computer car in the network race",
     "\\c9.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.racingNetRace();
         s.model.view.otherMissile = below(s.model.view.guestRival, 1000);
         p.heard.clear();
         s.timerTicked(RaceTimer::RaceTick);
     }},
    {"netRaceMissileMeetsOtherCar", "the own missile meets the other car in the network race", "\\c9.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.racingNetRace();
         s.model.view.ownMissile = below(s.model.view.otherCar, 1000);
         p.heard.clear();
         s.timerTicked(RaceTimer::RaceTick);
     }},
    {"netRaceOtherMissileMeetsOwnCar", "the other missile meets the own car in the network race", "\\c9.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.racingNetRace();
         s.model.view.otherMissile = below(s.model.view.ownCar, 1000);
         p.heard.clear();
         s.timerTicked(RaceTimer::RaceTick);
     }},

    // Missiles and shots.
    {"duelPlayerOneFires", "player 1 fires a missile in the duel", "\\Shoot.wav",
     [](Places& p) {
         DuelScreen& d = p.racingDuel();
         p.heard.clear();
         // G fires for player 1 in the left view; Numpad1 fires for player 2 in the right view.
         d.viewKeyDown(Duel::LeftView, KeyCode::G);
     }},
    {"duelPlayerTwoFires", "player 2 fires a missile in the duel", "\\Shoot.wav",
     [](Places& p) {
         DuelScreen& d = p.racingDuel();
         p.heard.clear();
         d.viewKeyDown(Duel::RightView, KeyCode::Numpad1);
     }},
    {"shooterPlayerOneShoots", "player 1 shoots in the bonus stage", "\\Shoot.wav",
     [](Places& p) {
         ShooterScreen& s = p.shooter();
         // A mode has to be chosen before shooting, and it plays the start sound. The shot sound
         // comes on the next move tick, not on the key press, so heard is cleared in between.
         s.onePlayerClicked();
         s.Form_KeyDown(KeyCode::G);
         p.heard.clear();
         s.moveTimerTick();
     }},
    {"shooterPlayerTwoShoots", "player 2 shoots in the bonus stage", "\\Shoot.wav",
     [](Places& p) {
         ShooterScreen& s = p.shooter();
         s.twoPlayerClicked();
         s.Form_KeyDown(KeyCode::Numpad1);
         p.heard.clear();
         s.moveTimerTick();
     }},
    {"netRaceOwnKeyFires", "this player fires a missile in the network race", "\\Shoot2.wav",
     [](Places& p) {
         NetDuel::NetRaceScreen& s = p.racingNetRace();
         p.heard.clear();
         // This machine's own key fires at once, with no message needed.
         s.raceKey(KeyCode::G);
     }},
    {"netRaceOtherPlayerFires", "the other player's missile message arrives in the network race", "\\Shoot2.wav",
     [](Places& p) {
         p.racingNetRace();
         p.heard.clear();
         // The key is pressed on the other machine, and its missile message has to cross the link
         // before this screen plays anything, so the run waits.
         p.otherMachine().model.pressKey(KeyCode::G);
         EXPECT_TRUE(p.waitUntilHeard()) << "the other player's missile was not heard";
     }},

    // The bonus stage.
    {"shooterOnePlayerStart", "\"1P\" starts the bonus stage", "\\playstart.WAV",
     [](Places& p) {
         ShooterScreen& s = p.shooter();
         p.heard.clear();
         s.onePlayerClicked();
     }},
    {"shooterTwoPlayerStart", "\"2P\" starts the bonus stage", "\\playstart.WAV",
     [](Places& p) {
         ShooterScreen& s = p.shooter();
         p.heard.clear();
         s.twoPlayerClicked();
     }},
    {"shooterFocusLostStart", "the bonus stage's window loses the focus and play starts", "\\playstart.WAV",
     [](Places& p) {
         ShooterScreen& s = p.shooter();
         p.heard.clear();
         // Losing the window focus starts play just as the 1P button does.
         s.onWindowFocusLost();
     }},
    {"shooterPlayerOneShotMeetsWall", "player 1's shot meets a wall exactly in the bonus stage", "\\dead.WAV",
     [](Places& p) {
         ShooterScreen& s = p.shooter();
         s.onePlayerClicked();
         // The shot is bound to a non-const reference, so model() here returns the live model and
         // the move is made on it.
         waitAtWallOnesBlastCorner(s, s.model().scene.playerOneShot);
         p.heard.clear();
         s.moveTimerTick();
     }},
    {"shooterPlayerTwoShotMeetsWall", "player 2's shot meets a wall exactly in the bonus stage", "\\dead.WAV",
     [](Places& p) {
         ShooterScreen& s = p.shooter();
         s.twoPlayerClicked();
         waitAtWallOnesBlastCorner(s, s.model().scene.playerTwoShot);
         p.heard.clear();
         s.moveTimerTick();
     }},
};

// Each case's test name is its name field, so names must be unique and valid as gtest names.
INSTANTIATE_TEST_SUITE_P(EveryPlace, EffectsHeard, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return info.param.name; });

// --- Tunes --------------------------------------------------------------------------------------

struct TuneCase {
    const char* name;
    const char* place; // when the tune starts
    const char* file;  // the tune's file beside the program
    void (*run)(Places& p);
};

void PrintTo(const TuneCase& c, std::ostream* out)
{
    *out << c.place;
}

class TunesHeard : public SoundsAndTunesTest, public ::testing::WithParamInterface<TuneCase> {};

// Before the place runs, a different tune is set playing and confirmed on the engine. After the
// place runs, both the player's file name and the engine's full path under the program's folder
// must be the new tune.
TEST_P(TunesHeard, eachPlaceStartsItsOwnTune)
{
    const TuneCase& c = GetParam();
    const QString file = QString::fromLatin1(c.file);
    Places places(engine());
    // Another tune plays first, so the place must change it.
    const QString before = file == QStringLiteral("tvop.Mid") ? QStringLiteral("3.mid") : QStringLiteral("tvop.Mid");
    Music::player().setFileName(before);
    // The engine plays asynchronously, so the test waits for it, up to 30 seconds.
    ASSERT_TRUE(engine().waitUntilReady(30000));
    ASSERT_EQ(engine().playing(), Program::AppPath() + QLatin1Char('/') + before);

    c.run(places);
    EXPECT_EQ(Music::player().FileName(), file) << c.place;
    EXPECT_EQ(engine().playing(), Program::AppPath() + QLatin1Char('/') + file) << c.place;
}

const TuneCase kTunes[] = {
    {"titleLoads", "the title screen loads", "tvop.Mid", [](Places& p) { p.title(); }},
    {"storyStep40", "the click that shows the story's line of step 40", "come_orl.mid",
     [](Places& p) {
         // Four clicks mark the credits as over, and step 40 is set directly. The click is made
         // without the modal guard, since this click only changes the line and the tune.
         TitleScreen& t = p.title();
         t.clicks = 4;
         t.storyStep = 40;
         t.onMainButton();
     }},
    {"stage2Loads", "stage 2 loads", "2.mid", [](Places& p) { p.stage(2); }},
    {"netRaceLoads", "the network race screen loads", "2.mid", [](Places& p) { p.netRace(); }},
    {"duelLoads", "the duel screen loads", "3.mid", [](Places& p) { p.duel(); }},
    {"stage4Loads", "stage 4 loads", "4.mid", [](Places& p) { p.stage(4); }},
};

// As with the effects, each tune case is named by its name field.
INSTANTIATE_TEST_SUITE_P(EveryPlace, TunesHeard, ::testing::ValuesIn(kTunes),
                         [](const ::testing::TestParamInfo<TuneCase>& info) { return info.param.name; });

} // namespace
