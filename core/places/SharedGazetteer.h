#pragma once

#include "core/places/Gazetteer.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

// The process-wide gazetteer from the resources. Reading it takes a noticeable fraction of a
// second, so it is read once, off the main thread, when first asked for.
namespace SharedGazetteer {

// Null when the embedded file could not be read (then a line saying so is on standard output).
using Handle = std::shared_ptr<const Gazetteer>;

// Starts reading in the background if nothing has yet (and reading is not held), and returns at
// once.
void start();

// Holds reading back until release(), whoever asks meanwhile (their answers wait): the window's
// start-up holds it so that its first frame is not slowed by it. wait() releases it.
void hold();
void release();

// The gazetteer once reading has finished, without waiting; none while it is still being read
// (or has not been started).
std::optional<Handle> ifRead();

// Starts reading if nothing has yet, and blocks until it is read: for the command line and
// the benchmarks, never for the main thread of the windows.
Handle wait();

// Starts reading if nothing has yet; `ready` runs later on the calling thread (which must run
// an event loop), never inside this call. Dropped when `context` is destroyed first; a null
// context means no such condition.
void whenReady(const QObject* context, std::function<void(const Handle&)> ready);

} // namespace SharedGazetteer
