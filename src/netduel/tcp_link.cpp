#include "netduel/tcp_link.h"

#include "common/on_demand_library.h"

namespace NetDuel {
namespace {

// Stands in for the TCP link when its module cannot be loaded: it keeps what is set and stays
// closed, and listening or connecting reports why.
class ClosedLink : public Link {
public:
    explicit ClosedLink(QString failure)
        : m_failure(std::move(failure))
    {
    }

    QString localIp() const override { return QStringLiteral("127.0.0.1"); }
    void listen() override { fail(ListenFailed); }
    void accept(int) override {}
    void connectToHost() override { fail(ConnectFailed); }
    State state() const override { return State::Closed; }
    void close() override {}
    void sendData(const QByteArray&, bool) override {}
    QByteArray getData(qint64) override { return {}; }

private:
    enum Failure { ListenFailed, ConnectFailed };

    void fail(Failure kind)
    {
        forgetReports();
        reportFailure(kind, m_failure);
    }

    QString m_failure;
};

} // namespace

std::unique_ptr<Link> TcpLink::make()
{
    QString failure;
    const auto makeLink
        = OnDemandLibrary::module(kModuleFile).function<MakeLink>(kMakeLink, &failure);
    if (makeLink)
        return std::unique_ptr<Link>(makeLink());
    return std::make_unique<ClosedLink>(failure);
}

} // namespace NetDuel
