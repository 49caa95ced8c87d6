// How long a network duel message takes from one machine's send to its arrival
// in the other's session, and whether a whole race loses any message. Both
// machines run in this one process, each a race model with its session on a
// real TCP connection over 127.0.0.1, on one event loop.
//
//   zentrova_netduel_latency [exchanges]
//
// Latency: the host and the guest take turns sending one speed message; the
// sender stamps it as it goes out, the receiver's session stamps it as its last
// byte is read, while the event loop waits for the socket as the idle game
// does. A race: the two machines pair, count down and race to a result on the
// race screen's timers, run by a clock of the program's own one millisecond at
// a time with the event loop run in between; every byte sent must arrive, and
// every message must act on the other side, in order, but the codes behind the
// first one of the first arrival after the name lines, which cannot be told
// from the rest of a name line.
#include "common/keys.h"
#include "netduel/link.h"
#include "netduel/protocol.h"
#include "netduel/race_model.h"
#include "netduel/session.h"
#include "netduel/tcp_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

using namespace NetDuel;

namespace {

using Clock = std::chrono::steady_clock;

const char *resultName(RaceResult result) {
  return result == RaceResult::Won    ? "You Win !"
         : result == RaceResult::Lost ? "You loss!"
                                      : "";
}

constexpr int kWaitMs = 5000;
constexpr int kWarmUpExchanges = 200;

// One message on its way: when it was sent and how many bytes it takes.
struct Sending {
  Clock::time_point time;
  qsizetype bytes;
};

// One machine: its race model and session on a TCP link, with every message it
// sends stamped and every message it acts on recorded.
struct Machine {
  explicit Machine(quint16 port) : session(model, TcpLink::make()) {
    model.load();
    session.setPort(port);
    const auto send = model.outlets.send;
    model.outlets.send = [this, send](const Message &message) {
      sent.append(message);
      sendings.push_back({Clock::now(), encode(message).size()});
      send(message);
    };
    session.onBytes = [this](QByteArrayView bytes) {
      const Clock::time_point now = Clock::now();
      bytesArrived += bytes.size();
      // TCP keeps the order: the oldest messages the other machine sent are
      // the ones whose bytes are here.
      unclaimedBytes += bytes.size();
      while (other && !other->sendings.empty() &&
             other->sendings.front().bytes <= unclaimedBytes) {
        unclaimedBytes -= other->sendings.front().bytes;
        latenciesUs.push_back(std::chrono::duration<double, std::micro>(
                                  now - other->sendings.front().time)
                                  .count());
        other->sendings.pop_front();
      }
    };
    session.onMessage = [this](const Message &message) {
      acted.append(message);
    };
    session.playSound = [](Sound::Effect) {};
    session.doEvents = [] { QCoreApplication::processEvents(); };
  }

  // Forgets what was sent and acted on so far.
  void clearRecords() {
    sent.clear();
    acted.clear();
    sendings.clear();
    latenciesUs.clear();
    bytesArrived = 0;
    unclaimedBytes = 0;
  }

  RaceModel model;
  Session session;
  Machine *other = nullptr;
  QList<Message> sent;
  QList<Message> acted;
  std::deque<Sending> sendings;
  qint64 bytesArrived = 0;
  qint64 unclaimedBytes = 0; // of a message not yet whole
  std::vector<double> latenciesUs; // of the messages that arrived here
};

struct Duel {
  std::unique_ptr<Machine> host;
  std::unique_ptr<Machine> guest;
};

quint16 freePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// Runs the event loop until the condition holds; false after kWaitMs without
// it.
template <typename Condition> bool waitFor(Condition done) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!done()) {
    if (elapsed.elapsed() > kWaitMs)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Both players open the connection dialog; the host confirms, the guest joins
// at 127.0.0.1, and each acts on the other's name line.
Duel pairOverTcp() {
  const quint16 port = freePort();
  Duel duel{std::make_unique<Machine>(port), std::make_unique<Machine>(port)};
  Machine &host = *duel.host;
  Machine &guest = *duel.guest;
  host.other = &guest;
  guest.other = &host;
  host.session.connectClicked();
  host.model.dialogLoaded();
  host.session.hostConfirmed(QStringLiteral("Amy"));
  guest.session.connectClicked();
  guest.model.dialogLoaded();
  guest.model.guestChosen();
  guest.session.guestConfirmed(QStringLiteral("小明"),
                               QStringLiteral("127.0.0.1"));
  if (!waitFor(
          [&] { return !host.acted.isEmpty() && !guest.acted.isEmpty(); })) {
    std::fprintf(stderr, "the two machines did not pair over TCP\n");
    std::exit(1);
  }
  return duel;
}

struct Spread {
  std::size_t count = 0;
  double min = 0, p50 = 0, p90 = 0, p99 = 0, max = 0;
};

// Nearest-rank percentiles.
Spread spreadOf(std::vector<double> samples) {
  Spread s;
  s.count = samples.size();
  if (samples.empty())
    return s;
  std::sort(samples.begin(), samples.end());
  const auto rank = [&](double p) {
    const auto n = static_cast<std::size_t>(
        p * static_cast<double>(samples.size()) + 0.999999);
    return samples[std::clamp<std::size_t>(n, 1, samples.size()) - 1];
  };
  s.min = samples.front();
  s.p50 = rank(0.50);
  s.p90 = rank(0.90);
  s.p99 = rank(0.99);
  s.max = samples.back();
  return s;
}

void printSpreadRow(const char *what, const Spread &s) {
  std::printf("%-34s %8zu %9.1f %9.1f %9.1f %9.1f %9.1f\n", what, s.count,
              s.min, s.p50, s.p90, s.p99, s.max);
}

void printSpreadHeader() {
  std::printf("%-34s %8s %9s %9s %9s %9s %9s\n",
              "send -> arrival (microseconds)", "samples", "min", "p50", "p90",
              "p99", "max");
}

// One message at a time, the two machines in turn; the event loop sleeps until
// the socket wakes it. Returns false if a message did not arrive.
bool exchange(Machine &from, Machine &to) {
  const qsizetype before = to.acted.size();
  from.model.sendMsg(Code::Speed100);
  QElapsedTimer elapsed;
  elapsed.start();
  while (to.acted.size() == before) {
    if (elapsed.elapsed() > kWaitMs)
      return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

bool measureLatency(int exchanges) {
  Duel duel = pairOverTcp();
  Machine &host = *duel.host;
  Machine &guest = *duel.guest;
  // Wakes a waiting event loop now and then, so that a lost message cannot hang
  // the program.
  QTimer watchdog;
  watchdog.start(100);

  for (int i = 0; i < kWarmUpExchanges; ++i) {
    if (!exchange(i % 2 ? guest : host, i % 2 ? host : guest))
      return false;
  }
  host.clearRecords();
  guest.clearRecords();
  for (int i = 0; i < exchanges; ++i) {
    if (!exchange(i % 2 ? guest : host, i % 2 ? host : guest)) {
      std::fprintf(stderr, "exchange %d: no message arrived within %d ms\n", i,
                   kWaitMs);
      return false;
    }
  }

  std::vector<double> both = host.latenciesUs;
  both.insert(both.end(), guest.latenciesUs.begin(), guest.latenciesUs.end());
  std::printf("One message at a time over TCP on 127.0.0.1 (%d exchanges after "
              "%d not counted)\n",
              exchanges, kWarmUpExchanges);
  printSpreadHeader();
  printSpreadRow("host -> guest", spreadOf(guest.latenciesUs));
  printSpreadRow("guest -> host", spreadOf(host.latenciesUs));
  printSpreadRow("both ways", spreadOf(both));
  std::printf("\n");
  return host.acted == guest.sent && guest.acted == host.sent;
}

qint64 wireBytes(const QList<Message> &messages) {
  qint64 bytes = 0;
  for (const Message &message : messages)
    bytes += encode(message).size();
  return bytes;
}

// What one side sent against what the other acted on: every byte arrived, and
// every message acted, in order, but the codes behind the first one of the
// first arrival after the name line, which cannot be told from the line's rest.
bool printDirection(const char *name, const Machine &from, const Machine &to) {
  const qsizetype dropped = from.sent.size() - to.acted.size();
  const bool bytesArrived = to.bytesArrived == wireBytes(from.sent);
  const bool intact = bytesArrived && dropped >= 0 && to.acted.size() >= 2 &&
                      to.acted.first(2) == from.sent.first(2) &&
                      to.acted.mid(2) == from.sent.mid(2 + dropped);
  std::printf("%-16s %10lld %16s %10lld %20lld %s\n", name,
              static_cast<long long>(from.sent.size()),
              bytesArrived ? "all" : "NOT ALL",
              static_cast<long long>(to.acted.size()),
              static_cast<long long>(dropped), intact ? "none" : "SOME");
  return intact;
}

// The race screens' timers of both machines over `milliseconds` of the
// program's clock, the event loop run after each millisecond.
void run(Duel &duel, long long &now, int milliseconds) {
  for (int ms = 0; ms < milliseconds; ++ms) {
    ++now;
    for (Machine *machine : {duel.host.get(), duel.guest.get()}) {
      for (int t = 0; t < kRaceTimerCount; ++t) {
        const auto timer = static_cast<RaceTimer>(t);
        if (machine->model.timerEnabled(timer) && now % interval(timer) == 0)
          machine->model.tick(timer);
      }
    }
    for (int pass = 0; pass < 4; ++pass)
      QCoreApplication::processEvents();
  }
}

// The host's player speeds up once after the start; then both race on their
// timers until both screens show a result, and half a second more of repeated
// results.
bool playRace() {
  Duel duel = pairOverTcp();
  Machine &host = *duel.host;
  Machine &guest = *duel.guest;
  long long now = 0;
  QElapsedTimer wall;
  wall.start();

  run(duel, now, 7000);
  host.model.pressKey(KeyCode::W);
  for (int second = 0; second < 120 && !(host.model.resultShown() &&
                                         guest.model.resultShown());
       ++second)
    run(duel, now, 1000);
  const bool finished =
      host.model.resultShown() && guest.model.resultShown();
  run(duel, now, 500);
  // The clock stops; whatever is still on its way arrives.
  const bool drained = waitFor([&] {
    return host.bytesArrived >= wireBytes(guest.sent) &&
           guest.bytesArrived >= wireBytes(host.sent);
  });
  const double wallMs = static_cast<double>(wall.elapsed());

  // The pairing's name lines count too: the race keeps every message since the
  // dialogs' OK.
  std::printf("A whole race over TCP on 127.0.0.1 (%lld ms of race clock, %.0f "
              "ms of wall time)\n",
              now, wallMs);
  std::printf("  result: host \"%s\", guest \"%s\"%s\n",
              resultName(host.model.result()),
              resultName(guest.model.result()),
              finished ? "" : " (no result within the time allowed)");
  std::printf("%-16s %10s %16s %10s %20s %s\n", "direction", "sent",
              "bytes arrived", "acted on", "dropped after name", "lost");
  const bool hostToGuestIntact = printDirection("host -> guest", host, guest);
  const bool guestToHostIntact = printDirection("guest -> host", guest, host);
  std::printf("\n");
  std::printf("During the race (the clock's loop runs the event loop once per "
              "simulated millisecond)\n");
  printSpreadHeader();
  printSpreadRow("host -> guest", spreadOf(guest.latenciesUs));
  printSpreadRow("guest -> host", spreadOf(host.latenciesUs));
  std::printf("\n");
  return finished && drained && hostToGuestIntact && guestToHostIntact;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int exchanges = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  QStringList reports;
  Link::setReporter([&](const QString &line) { reports << line; });

  const bool latencyOk = measureLatency(exchanges);
  const bool raceOk = playRace();

  Link::setReporter(nullptr);
  for (const QString &line : reports)
    std::printf("link report: %s\n", qPrintable(line));
  std::printf("%s\n", latencyOk && raceOk && reports.isEmpty()
                          ? "no message lost"
                          : "FAILED: see above");
  return latencyOk && raceOk && reports.isEmpty() ? 0 : 1;
}
