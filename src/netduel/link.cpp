/*
 * Defines the two Link helpers kept out of the header: the choice of port and the failure report.
 * All links share one reporter, a function-local static that setReporter replaces.
 */
#include "netduel/link.h"

#include <cstdio>

namespace NetDuel {
namespace {

std::function<void(const QString&)>& reporter()
{
    static std::function<void(const QString&)> report;
    return report;
}

} // namespace

quint16 duelPort()
{
    bool ok = false;
    // ok stays false when the variable is unset or not a number; values outside 1 to 65535, such
    // as 0 or 70000, fall back to kDuelPort.
    const int port = qEnvironmentVariableIntValue("ZENTROVA_DUEL_PORT", &ok);
    if (ok && port > 0 && port < 65536)
        return static_cast<quint16>(port);
    return kDuelPort;
}

void Link::setReporter(std::function<void(const QString&)> report)
{
    reporter() = std::move(report);
}

void Link::reportFailure(int kind, const QString& message)
{
    // A kind already reported since forgetReports is dropped whole, so a second failure of that
    // kind raises onFailed no more.
    if (m_reported.contains(kind))
        return;
    m_reported.insert(kind);
    const QString line = QStringLiteral("zentrova: network: ") + message;
    if (reporter()) {
        reporter()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    raise(onFailed, message);
}

} // namespace NetDuel
