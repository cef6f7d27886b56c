/*
 * Turns small scripts into plans of timed commands and checks the instants, shots, errors and
 * warnings that come out. A script is parsed, then planned against a set of eclipse contacts;
 * where warnings are wanted, script and plan go on together to checkSequence(). The parser and the
 * planner each answer with a result or a list of errors, and helpers unwrap the good side. The
 * expected numbers rest on the shared contacts, so moving one of those shifts them in several
 * tests.
 */
#include "app/sequence/SequencePlan.h"
#include "app/sequence/SequenceChecks.h"

#include <gtest/gtest.h>

namespace {

// A total eclipse with round numbers: C1 at t0, C2 an hour later, 200 s of totality, C4 at
// 2.5 h; the maximum halfway through totality.
const Instant t0 = instantFromSecondsSince1970(1'712'590'000);

SequenceContacts totalContacts() {
    SequenceContacts contacts;
    contacts.c1 = t0;
    contacts.c2 = t0 + Seconds(3600);
    contacts.maximum = t0 + Seconds(3700);
    contacts.c3 = t0 + Seconds(3800);
    contacts.c4 = t0 + Seconds(9000);
    return contacts;
}

// Seconds since C1, so C2 reads as 3600, the maximum as 3700, C3 as 3800 and C4 as 9000.
double after(Instant at) {
    return (at - t0).count();
}

// For text that is meant to be valid. A failed parse is recorded with the text, and an empty
// script is returned so that the calling test runs on.
SequenceScript script(std::string_view text) {
    auto result = parseSequenceScript(text);
    EXPECT_TRUE(std::holds_alternative<SequenceScript>(result)) << text;
    return std::holds_alternative<SequenceScript>(result) ? std::get<SequenceScript>(result)
                                                          : SequenceScript{};
}

std::vector<PlannedCommand> plan(const SequenceScript& s,
                                 const SequenceContacts& contacts = totalContacts()) {
    auto result = planSequence(s, contacts);
    EXPECT_TRUE(std::holds_alternative<std::vector<PlannedCommand>>(result));
    return std::holds_alternative<std::vector<PlannedCommand>>(result)
               ? std::get<std::vector<PlannedCommand>>(result)
               : std::vector<PlannedCommand>{};
}

// The outer list has one entry for each planned command in time order, not for each script line: a
// burst of eight shots takes eight entries.
std::vector<std::vector<SequenceWarningKind>> warningKinds(std::string_view text,
                                                           SunAltitude sun = {}) {
    const SequenceScript s = script(text);
    const std::vector<PlannedCommand> planned = plan(s);
    std::vector<std::vector<SequenceWarningKind>> kinds;
    for (const auto& list : checkSequence(s, planned, totalContacts(), sun, 0.5)) {
        // Added before the inner loop, so that a command without warnings still holds its place as
        // an empty list.
        kinds.emplace_back();
        for (const SequenceWarning& w : list)
            kinds.back().push_back(w.kind);
    }
    return kinds;
}

using Kinds = std::vector<SequenceWarningKind>;

} // namespace

// The second loop starts and ends at C3 and so runs once. With two commands in each of the first
// loop's six passes, that makes 6 · 2 + 1 + 0 = 13 planned commands.
TEST(SequencePlan, LoopsRepeatFromStartToEndInclusive) {
    const auto planned = plan(script("for, C1, C2, 600, 0:05:00, -0:05:00\n"
                                     "take_picture, (VAR), +, 0:00:01, A, 1/1000, 8, 100, p\n"
                                     "voice_prompt, (VAR), -, 0:00:10, C2\n"
                                     "endfor\n"
                                     "for, C3, C3, 10, 0, 0\n"
                                     "take_picture, (VAR), -, 0:00:00, A, 1/1000, 8, 100\n"
                                     "endfor\n"
                                     "for, C4, C3, 10, 0, 0\n" // ends before it starts: never runs
                                     "take_picture, (VAR), -, 0:00:00, A, 1/1000, 8, 100\n"
                                     "endfor\n"));
    // C1+300 … C2−300 every 600 s: 300, 900, 1500, 2100, 2700, 3300; each with its two commands.
    std::vector<double> pictures;
    std::vector<double> prompts;
    for (const PlannedCommand& c : planned) {
        // The line is that of the script, counted from 1, so the passes of one command share it.
        // In the first pass the picture falls at 300 + 1 = 301 and the prompt at 300 − 10 = 290.
        if (c.line == 2)
            pictures.push_back(after(c.instant));
        if (c.line == 3)
            prompts.push_back(after(c.instant));
    }
    EXPECT_EQ(pictures, (std::vector<double>{301, 901, 1501, 2101, 2701, 3301}));
    EXPECT_EQ(prompts, (std::vector<double>{290, 890, 1490, 2090, 2690, 3290}));
    ASSERT_EQ(planned.size(), 13u);
    EXPECT_EQ(after(planned.back().instant), 3800);
    // Time order, and (VAR) commands are measured from the loop's start reference.
    EXPECT_EQ(planned.front().line, 3);
    EXPECT_EQ(planned[1].reference, ScriptReference::c1);
    EXPECT_EQ(planned[1].offsetSeconds, 301);
}

TEST(SequencePlan, BurstsAndBracketsBecomeOneShotEach) {
    const auto planned =
        plan(script("take_bracket, MAX, +, 0:00:00, A, 1/8, 8, 100, \"+/- 1\", corona\n"
                    "take_burst, C2, -, 0:00:05, A, 1/500, 8, 100, 2, beads\n"));
    // The bracket is written first, but the burst starts at C2 − 5 s = 3595 and the bracket at
    // 3700, so the plan has four burst shots and then five bracket shots. The burst's shots begin
    // 0, 0.502, 1.004 and 1.506 s in; a fifth at 2.008 s would fall outside its two seconds.
    ASSERT_EQ(planned.size(), 9u);
    // Burst: every 1/500 + 0.5 s for two seconds.
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(after(planned[k].instant), 3595 + k * 0.502, 1e-6);
        EXPECT_EQ(planned[k].shot, k + 1);
        EXPECT_EQ(planned[k].shots, 4);
        EXPECT_EQ(planned[k].kind, ScriptCommandKind::takeBurst);
    }
    // Bracket: 1/32, 1/16, 1/8, 1/4, 1/2, each after the last one ended plus half a second.
    const double exposures[] = {1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 2};
    double at = 3700;
    for (int k = 0; k < 5; ++k) {
        const PlannedCommand& shot = planned[4 + k];
        EXPECT_NEAR(after(shot.instant), at, 1e-6);
        EXPECT_DOUBLE_EQ(shot.exposure.shutterSeconds, exposures[k]);
        EXPECT_EQ(shot.description, "corona");
        // The next start depends on this exposure: 3700, then 3700.53125 after 1/32 s, then
        // 3701.09375 after 1/16 s.
        at += exposures[k] + 0.5;
    }
}

TEST(SequencePlan, ReferencesThePlaceLacksAreErrors) {
    SequenceContacts partial = totalContacts();
    // Without C2 and C3 this is a partial eclipse. Sunrise is not set in totalContacts() either.
    partial.c2.reset();
    partial.c3.reset();
    const SequenceScript s = script("sync_cameras, C1, +, 0:00:00\n"
                                    "take_picture, C2, +, 0:00:00, A, 1/1000, 8, 100\n"
                                    "for, sunrise, C4, 60, 0, 0\n"
                                    "take_picture, (VAR), +, 0:00:00, A, 1/1000, 8, 100\n"
                                    "endfor\n");
    const auto result = planSequence(s, partial);
    ASSERT_TRUE(std::holds_alternative<std::vector<SequenceError>>(result));
    const auto& errors = std::get<std::vector<SequenceError>>(result);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], (SequenceError{3, 6, SequenceErrorKind::referenceUnavailable, "sunrise"}));
    EXPECT_EQ(errors[1], (SequenceError{2, 15, SequenceErrorKind::referenceUnavailable, "C2"}));

    // From C1 to C4 is 9000 s; at 0.1 s a pass the loop would run about 90,000 times, which is
    // refused as an error rather than planned.
    const auto runaway = planSequence(script("for, C1, C4, 0.1, 0, 0\n"
                                             "sync_cameras, (VAR), +, 0:00:00\n"
                                             "endfor\n"),
                                      totalContacts());
    ASSERT_TRUE(std::holds_alternative<std::vector<SequenceError>>(runaway));
    EXPECT_EQ(std::get<std::vector<SequenceError>>(runaway).front().kind,
              SequenceErrorKind::loopTooLong);
}

// In the second case C3 − 4 min is 3560 s, 40 s before C2, and C2 + 4 min is 3840 s, 40 s after
// C3, since totality lasts 200 s. The four-second burst has a step of 0.501 s and so gives eight
// shots; with five pictures that makes 13 lists.
TEST(SequenceChecks, WarnsAboutWhatTheDayWouldGetWrong) {
    // The first shot, open for 2 s from C2 + 10 s, ends just as the second is due, so camera A has
    // no gap. Camera B shoots at that same moment without a warning. The last shot starts 0.59 s
    // after the second has ended.
    EXPECT_EQ(warningKinds("take_picture, C2, +, 0:00:10, A, 2, 8, 100\n"
                           "take_picture, C2, +, 0:00:12, A, 1/100, 8, 100\n" // 2 s exposure
                           "take_picture, C2, +, 0:00:12, B, 1/100, 8, 100\n" // other camera
                           "take_picture, C2, +, 0:00:12.6, a, 1/100, 8, 100\n"),
              (std::vector<Kinds>{{}, {SequenceWarningKind::tooFast}, {}, {}}));

    // Meant for totality but outside it; around the contacts on purpose: fine. Warnings come in
    // the plan's (time) order.
    EXPECT_EQ(warningKinds("take_picture, C2, +, 0:04:00, A, 1/100, 8, 100\n"
                           "take_picture, C3, -, 0:04:00, A, 1/100, 8, 100\n"
                           "take_picture, C3, -, 0:00:01, A, 4, 8, 100\n"
                           "take_picture, C2, -, 0:00:05, A, 1/100, 8, 100\n"
                           "take_burst, C3, -, 0:00:02, B, 1/1000, 8, 100, 4\n"
                           "take_picture, C3, +, 0:00:05, A, 1/100, 8, 100\n"),
              (std::vector<Kinds>{{SequenceWarningKind::beforeSecondContact}, // C3 − 4 min
                                  {},                                         // C2 − 5 s
                                  {},                                         // burst 1
                                  {},                                         // burst 2
                                  {SequenceWarningKind::afterThirdContact},   // 4 s open at C3
                                  {},
                                  {},
                                  {},
                                  {},
                                  {},
                                  {}, // the burst runs past C3 as written
                                  {}, // C3 + 5 s: the diamond ring
                                  {SequenceWarningKind::partialWithoutFilter, // C2 + 4 min
                                   SequenceWarningKind::afterThirdContact}}));

    // After totality the filter must be back before partial-phase shots.
    EXPECT_EQ(
        warningKinds("take_picture, C1, +, 0:10:00, A, 1/100, 8, 100\n"
                     "voice_prompt, C2, -, 0:01:00, FILTERS_OFF\n"
                     "take_picture, C2, -, 0:00:10, A, 1/100, 8, 100\n"
                     "take_picture, C3, +, 0:00:20, A, 1/100, 8, 100\n" // the diamond ring
                     "take_picture, C3, +, 0:01:00, A, 1/100, 8, 100\n"
                     "voice_prompt, C3, +, 0:02:00, FILTERS_ON\n"
                     "take_picture, C3, +, 0:03:00, A, 1/100, 8, 100\n"),
        (std::vector<Kinds>{{}, {}, {}, {}, {SequenceWarningKind::partialWithoutFilter}, {}, {}}));

    // Far from the eclipse, a prompt that says something else than when it is spoken, and the Sun
    // below the horizon (here: before C1).
    const SunAltitude sun = [](Instant at) { return at < t0 ? -5.0 : 20.0; };
    // The first command lies 3601 s before C1, one second past the hour, and is flagged; the last
    // lies exactly one hour after C4 and is not. C2_IN_10_SECONDS implies an offset of −10 s but
    // is planned at −15 s, while C3_PLUS_1_MINUTE agrees with its +60 s.
    EXPECT_EQ(warningKinds("sync_cameras, C1, -, 1:00:01\n"
                           "voice_prompt, C2, -, 0:00:15, C2_IN_10_SECONDS\n"
                           "voice_prompt, C3, +, 0:01:00, C3_PLUS_1_MINUTE\n"
                           "take_picture, C4, +, 1:00:00, A, 1/100, 8, 100\n",
                           sun),
              (std::vector<Kinds>{
                  {SequenceWarningKind::outsideEclipse, SequenceWarningKind::sunBelowHorizon},
                  {SequenceWarningKind::promptMistimed},
                  {},
                  {}}));
}
