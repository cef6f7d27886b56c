/*
 * Turns a script, whose commands are timed from contacts, into a list of single exposures and
 * prompts at absolute instants. Loops are expanded into instants first; then each command is
 * placed at its own time or at each instant of its loop, and bursts and brackets are split into
 * separate shots. Errors are gathered along the way instead of stopping at the first. If there are
 * any, they are returned in place of the plan; otherwise the plan comes back sorted by time.
 */
#include "app/sequence/SequencePlan.h"

#include <algorithm>
#include <cmath>

SequenceContacts SequenceContacts::from(const LocalCircumstances& circumstances) {
    SequenceContacts contacts;
    contacts.c1 = circumstances.firstContact;
    contacts.c2 = circumstances.secondContact;
    contacts.maximum = circumstances.maximumEclipse;
    contacts.c3 = circumstances.thirdContact;
    contacts.c4 = circumstances.fourthContact;
    // At most one of sunrise and sunset is filled in. A command timed from the other one fails
    // later as an unavailable reference.
    const SunVisibility& sun = circumstances.sunVisibility;
    if (sun.kind == SunVisibility::Kind::rises)
        contacts.sunrise = sun.instant;
    if (sun.kind == SunVisibility::Kind::sets)
        contacts.sunset = sun.instant;
    return contacts;
}

std::optional<Instant> SequenceContacts::at(ScriptReference reference) const {
    switch (reference) {
    case ScriptReference::c1:
        return c1;
    case ScriptReference::c2:
        return c2;
    case ScriptReference::maximum:
        return maximum;
    case ScriptReference::c3:
        return c3;
    case ScriptReference::c4:
        return c4;
    case ScriptReference::sunrise:
        return sunrise;
    case ScriptReference::sunset:
        return sunset;
    // The loop variable has no instant of its own: commands in a loop get their base from the
    // expanded loop instead.
    case ScriptReference::loopVariable:
        break;
    }
    return std::nullopt;
}

namespace {

// A burst keeps shooting for its seconds, but never more often than this.
constexpr int maxBurstShots = 1000;

// Meant for a single call of plan(), which moves the results out. It keeps references to the
// script, contacts and options, so these must outlive it.
class Planner {
  public:
    Planner(const SequenceScript& script, const SequenceContacts& contacts,
            const SequencePlanOptions& options)
        : script_(script), contacts_(contacts), options_(options) {}

    std::variant<std::vector<PlannedCommand>, std::vector<SequenceError>> plan() {
        // One list per loop, at the loop's index. A loop that fails still adds an empty list,
        // which keeps the indices right, and its error is reported once however many commands it
        // holds.
        std::vector<std::vector<Instant>> loopInstants;
        for (const ScriptLoop& loop : script_.loops)
            loopInstants.push_back(repetitions(loop));
        for (std::size_t i = 0; i < script_.commands.size(); ++i) {
            const ScriptCommand& command = script_.commands[i];
            if (command.loop < 0) {
                // The offset is already part of this base. A failed command is skipped so that the
                // ones after it are still checked.
                if (const std::optional<Instant> base = resolve(command.timing, command.line))
                    add(command, static_cast<int>(i), *base, command.timing.reference);
                continue;
            }
            const ScriptLoop& loop = script_.loops[static_cast<std::size_t>(command.loop)];
            for (const Instant at : loopInstants[static_cast<std::size_t>(command.loop)])
                add(command, static_cast<int>(i), at, loop.start.reference);
        }
        if (!errors_.empty())
            return errors_;
        // Commands were added one by one with all their repetitions, so only this sort interleaves
        // them. At equal instants the script's line order decides, and within one line the order
        // of adding.
        std::stable_sort(planned_.begin(), planned_.end(),
                         [](const PlannedCommand& a, const PlannedCommand& b) {
                             if (a.instant != b.instant)
                                 return a.instant < b.instant;
                             return a.line < b.line;
                         });
        // The move is explicit because a member, unlike a local variable, is copied on return.
        return std::move(planned_);
    }

  private:
    std::optional<Instant> resolve(const ScriptTiming& timing, int line) {
        const std::optional<Instant> reference = contacts_.at(timing.reference);
        if (!reference) {
            fail({line, timing.referenceColumn, SequenceErrorKind::referenceUnavailable,
                  std::string(referenceName(timing.reference))});
            return std::nullopt;
        }
        return *reference + Seconds(timing.offsetSeconds);
    }

    std::vector<Instant> repetitions(const ScriptLoop& loop) {
        // Both ends are resolved before either is tested, so one pass can report two missing
        // references.
        const std::optional<Instant> start = resolve(loop.start, loop.line);
        const std::optional<Instant> end = resolve(loop.end, loop.line);
        std::vector<Instant> instants;
        if (!start || !end)
            return instants;
        const double span = (*end - *start).count();
        // A microsecond of slack keeps a repetition that lands exactly on the end.
        const double count = std::floor(span / loop.intervalSeconds + 1e-6) + 1;
        // Both ends count: 60 s at an interval of 10 s gives 7 repetitions. An end 5 s before the
        // start gives floor(-0.5) + 1 = 0, hence none and no error. The count stays a double until
        // it has passed this limit, as it might not fit an int.
        if (count > options_.maxLoopRepetitions) {
            fail({loop.line, loop.column, SequenceErrorKind::loopTooLong,
                  std::to_string(options_.maxLoopRepetitions)});
            return instants;
        }
        // Each instant is computed from the start, so rounding does not build up over a long loop.
        for (int k = 0; k < count; ++k)
            instants.push_back(*start + Seconds(k * loop.intervalSeconds));
        return instants;
    }

    // Adds the command timed from `base` (its reference, or the loop's instant).
    void add(const ScriptCommand& command, int index, Instant base, ScriptReference reference) {
        // Outside a loop resolve has already added the offset, and adding it again would count it
        // twice. In a loop the base is the bare repetition, so the offset is added here.
        const Instant first = base + Seconds(command.loop >= 0 ? command.timing.offsetSeconds : 0);
        PlannedCommand planned;
        planned.line = command.line;
        planned.scriptIndex = index;
        planned.kind = command.kind;
        planned.camera = command.camera;
        planned.exposure = command.exposure;
        planned.voice = command.voice;
        planned.description = command.description;
        planned.reference = reference;
        // Offsets in the plan are measured from here: the command's reference, or for a loop the
        // reference of its start, so they grow with each repetition.
        const Instant referenceInstant = contacts_.at(reference).value_or(first);

        std::vector<std::pair<Instant, double>> shots; // instant and exposure time
        const double pause = options_.shotIntervalSeconds;
        const double shutter = command.exposure.shutterSeconds;
        if (command.kind == ScriptCommandKind::takeBurst) {
            const double step = shutter + pause;
            // The first shot is taken even if the burst lasts 0 s. A 3 s burst with steps of 1 s
            // gives shots at 0, 1 and 2; the tiny margin stops rounding from adding one at 3.
            for (int k = 0; k == 0 || (k * step < command.burstSeconds - 1e-9 && k < maxBurstShots);
                 ++k)
                shots.emplace_back(first + Seconds(k * step), shutter);
        } else if (command.kind == ScriptCommandKind::takeBracket) {
            Instant at = first;
            // Five exposures, shortest first, each starting when the one before has ended and the
            // pause is over. For 1 s, steps of 1 and a pause of 1 s they last 0.25, 0.5, 1, 2 and
            // 4 s and start at 0, 1.25, 2.75, 4.75 and 7.75.
            for (int k = -2; k <= 2; ++k) {
                const double exposure = shutter * std::exp2(k * command.bracketStepEv);
                shots.emplace_back(at, exposure);
                at += Seconds(exposure + pause);
            }
        } else {
            // Everything else, voice prompts included, becomes a single entry.
            shots.emplace_back(first, shutter);
        }
        // Tested for the whole command before anything is stored, so a series is never added in
        // part.
        if (planned_.size() + shots.size() > options_.maxPlannedCommands) {
            fail({command.line, 1, SequenceErrorKind::tooManyCommands,
                  std::to_string(options_.maxPlannedCommands)});
            return;
        }
        // A burst that comes down to one shot is still numbered 1 of 1, while a plain picture
        // leaves both numbers at their defaults.
        const bool series = shots.size() > 1 || command.kind == ScriptCommandKind::takeBurst;
        for (std::size_t k = 0; k < shots.size(); ++k) {
            PlannedCommand shot = planned;
            shot.instant = shots[k].first;
            shot.exposure.shutterSeconds = shots[k].second;
            shot.offsetSeconds = (shot.instant - referenceInstant).count();
            if (series) {
                shot.shot = static_cast<int>(k) + 1;
                shot.shots = static_cast<int>(shots.size());
            }
            planned_.push_back(std::move(shot));
        }
    }

    void fail(SequenceError error) {
        // Repeated errors are dropped, and once the list is full further ones are ignored; the
        // plan has failed by then anyway.
        if (errors_.size() < maxReportedErrors &&
            std::find(errors_.begin(), errors_.end(), error) == errors_.end())
            errors_.push_back(std::move(error));
    }

    const SequenceScript& script_;
    const SequenceContacts& contacts_;
    const SequencePlanOptions& options_;
    std::vector<PlannedCommand> planned_;
    std::vector<SequenceError> errors_;
};

} // namespace

std::variant<std::vector<PlannedCommand>, std::vector<SequenceError>>
planSequence(const SequenceScript& script, const SequenceContacts& contacts,
             const SequencePlanOptions& options) {
    return Planner(script, contacts, options).plan();
}
