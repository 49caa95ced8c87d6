#pragma once

#include "netduel/link.h"

#include <memory>

namespace NetDuel {

// The duel's connection over TCP. The host listens on every IPv4 interface and takes the first
// caller it accepts; the guest connects from any free port. The connection sends each message at
// once, without delay (no Nagle wait), but for what follows a message that ends in a text within
// kQuietAfterLineMs: nothing ends a text on the wire, and a code that leaves right behind it
// (a timer due in the same turn of the event loop) reaches the other machine in the same read and
// shows as part of the text; so it waits out that moment, and the other machine reads the text
// alone. It holds at most kReadBufferBytes of received bytes: past that it reads no more from the
// network until they are taken, so a flooding peer cannot grow our memory. Nor can a peer that
// stops reading: past kWriteBufferBytes waiting to go out, further sends are dropped.
//
// It is made of Qt Network, which the program loads with its first network duel, so that nothing
// of it stands on the way to the title window: the link lives in a module beside the program
// (src/tcp), which makes one through its function kMakeLink. Should the module not load, the link handed back
// stays closed, and listening or connecting reports why.
namespace TcpLink {

std::unique_ptr<Link> make();

inline constexpr qint64 kReadBufferBytes = 256 * 1024;
inline constexpr qint64 kWriteBufferBytes = 1024 * 1024;
// A fifth of a race tick: the codes that wait lose little, and an idle machine reads within it.
inline constexpr int kQuietAfterLineMs = 5;

inline constexpr const char* kModuleFile = "libzentrova_tcp.so";
inline constexpr const char* kMakeLink = "zentrova_make_tcp_link";
using MakeLink = Link* (*)();

} // namespace TcpLink

} // namespace NetDuel
