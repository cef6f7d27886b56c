/*
 * Feeds script text to parseSequenceScript() and checks either the commands and loops it yields or
 * the errors it names. A parse ends in one or the other, so two helpers unwrap the result: one for
 * texts that must be accepted, one for texts that must be refused. The last test calls the field
 * parsers directly, where a refused field is an empty result, and also checks the functions that
 * turn values back into text.
 */
#include "app/sequence/SequenceScript.h"
#include "app/sequence/ScriptText.h"

#include <gtest/gtest.h>

namespace {

// An unexpected error is recorded with the place of the first one, and an empty script is
// returned, so callers check the sizes before they index.
SequenceScript parsed(std::string_view text) {
    auto result = parseSequenceScript(text);
    if (const auto* errors = std::get_if<std::vector<SequenceError>>(&result)) {
        ADD_FAILURE() << "unexpected error at " << errors->front().line << ":"
                      << errors->front().column << " kind "
                      << static_cast<int>(errors->front().kind);
        return {};
    }
    return std::get<SequenceScript>(result);
}

// The mirror of parsed(): here an accepted text is the failure, and an empty list is returned for
// it.
std::vector<SequenceError> errorsOf(std::string_view text) {
    auto result = parseSequenceScript(text);
    if (std::holds_alternative<SequenceScript>(result)) {
        ADD_FAILURE() << "expected an error for: " << text;
        return {};
    }
    return std::get<std::vector<SequenceError>>(result);
}

} // namespace

TEST(SequenceScript, ReadsEveryCommandWithItsTiming) {
    const SequenceScript script = parsed(R"(# Eclipse of 2024
TAKE_PICTURE, c2, -, 0:00:10, EOS R5, 1/1250, 5.6, 100, "Diamond ring, west"   # trailing comment

take_burst, C2, +, 0:00:02.5, EOS R5, 1/500, f/8, 200, 3, Baily's beads
take_bracket, MAX, -, 1:02:03, eos r5, 0.5, 11, 400, "+/- 1 2/3", "Corona # not a comment"
voice_prompt, C3, -, 0:00:10, c3_in_10_seconds
sync_cameras, sunrise, +, 0:00:00, "Check"
)");
    ASSERT_EQ(script.commands.size(), 5u);
    const ScriptCommand& picture = script.commands[0];
    EXPECT_EQ(picture.line, 2);
    EXPECT_EQ(picture.kind, ScriptCommandKind::takePicture);
    EXPECT_EQ(picture.timing.reference, ScriptReference::c2);
    // The sign field and the offset field are joined into one signed number of seconds.
    EXPECT_EQ(picture.timing.offsetSeconds, -10);
    // Columns count from 1: TAKE_PICTURE fills 1 to 12, then come the comma and a space, so c2
    // stands at 15.
    EXPECT_EQ(picture.timing.referenceColumn, 15);
    EXPECT_EQ(picture.camera, "EOS R5");
    EXPECT_EQ(picture.exposure, (Exposure{0.0008, 5.6, 100}));
    // The quotes keep the comma inside the description, and the comment after the closing quote is
    // dropped.
    EXPECT_EQ(picture.description, "Diamond ring, west");

    const ScriptCommand& burst = script.commands[1];
    EXPECT_EQ(burst.line, 4);
    EXPECT_DOUBLE_EQ(burst.timing.offsetSeconds, 2.5);
    EXPECT_EQ(burst.exposure.fNumber, 8);
    EXPECT_EQ(burst.burstSeconds, 3);
    EXPECT_EQ(burst.description, "Baily's beads");

    const ScriptCommand& bracket = script.commands[2];
    EXPECT_EQ(bracket.timing.reference, ScriptReference::maximum);
    EXPECT_EQ(bracket.timing.offsetSeconds, -(3600 + 120 + 3));
    // The step is a mixed number: 1 + 2/3 = 5/3.
    EXPECT_DOUBLE_EQ(bracket.bracketStepEv, 5.0 / 3.0);
    EXPECT_EQ(bracket.description, "Corona # not a comment");

    const ScriptCommand& voice = script.commands[3];
    EXPECT_EQ(voice.voice.kind, VoicePrompt::Kind::eventIn);
    EXPECT_EQ(voice.voice.event, VoicePrompt::Event::c3);
    EXPECT_EQ(voice.voice.impliedOffsetSeconds(), -10);
    EXPECT_EQ(voice.description, ""); // left out

    EXPECT_EQ(script.commands[4].kind, ScriptCommandKind::syncCameras);
    EXPECT_EQ(script.commands[4].timing.reference, ScriptReference::sunrise);
}

TEST(SequenceScript, LoopsCollectTheirCommands) {
    const SequenceScript script = parsed("take_picture, C1, +, 0:00:00, A, 1/1000, 8, 100\n"
                                         "for, C1, C2, 300, 0:05:00, -300\n"
                                         "  take_picture, (VAR), +, 0:00:00, A, 1/1000, 8, 100\n"
                                         "  voice_prompt, (var), -, 0:00:05, FILTERS_ON\n"
                                         "endfor\n"
                                         "for, C3, C4, 120.5, +0:01:00, -0:01:00.5\r\n"
                                         "take_picture, (VAR), -, 0:00:01, A, 1/1000, 8, 100\r\n"
                                         "ENDFOR\r\n");
    ASSERT_EQ(script.loops.size(), 2u);
    EXPECT_EQ(script.loops[0].start.reference, ScriptReference::c1);
    // A loop offset can be a clock time or plain seconds: 0:05:00 gives 300, and the end's −300
    // stands as written.
    EXPECT_EQ(script.loops[0].start.offsetSeconds, 300);
    EXPECT_EQ(script.loops[0].end.reference, ScriptReference::c2);
    EXPECT_EQ(script.loops[0].end.offsetSeconds, -300);
    EXPECT_EQ(script.loops[1].intervalSeconds, 120.5);
    // The second loop's lines end in a carriage return and a line feed, and the return must not
    // cling to this last field.
    EXPECT_EQ(script.loops[1].end.offsetSeconds, -60.5);
    ASSERT_EQ(script.commands.size(), 4u);
    // An index into loops, with −1 for a command outside a loop. Commands inside and outside loops
    // share one list in script order.
    EXPECT_EQ(script.commands[0].loop, -1);
    EXPECT_EQ(script.commands[1].loop, 0);
    EXPECT_EQ(script.commands[2].loop, 0);
    EXPECT_EQ(script.commands[3].loop, 1);
    // For a (VAR) command the offset counts from the time of the pass, so the loop's own start
    // offset is not mixed in.
    EXPECT_EQ(script.commands[3].timing.offsetSeconds, -1);
}

TEST(SequenceScript, EachFaultNamesItsLineAndColumn) {
    struct Case {
        const char* text;
        int line;
        int column;
        SequenceErrorKind kind;
        const char* detail;
    };
    // A missing field is reported just past the end of the line: in the second case the 8 is at
    // column 44 and the error at 45. A surplus field is reported where it starts, and a loop
    // without endfor at its for. Columns count characters, not bytes: é takes two bytes in UTF-8,
    // yet the ñ after "café" is at 39, where bytes would give 40.
    const Case cases[] = {
        {"take_photo, C2, -, 0:00:10, A, 1/1000, 8, 100", 1, 1, SequenceErrorKind::unknownCommand,
         "take_photo"},
        {"\n  take_picture, C2, -, 0:00:10, A, 1/1000, 8", 2, 45, SequenceErrorKind::fieldCount,
         "9"},
        {"take_picture, C2, -, 0:00:10, A, 1/1000, 8, 100, x, y", 1, 53,
         SequenceErrorKind::fieldCount, "9"},
        {"take_picture, C5, -, 0:00:10, A, 1/1000, 8, 100", 1, 15, SequenceErrorKind::badReference,
         "C5"},
        {"take_picture, C2, ±, 0:00:10, A, 1/1000, 8, 100", 1, 19, SequenceErrorKind::badSign, "±"},
        {"take_picture, C2, -, 0:0:10, A, 1/1000, 8, 100", 1, 22, SequenceErrorKind::badOffset,
         "0:0:10"},
        {"take_picture, C2, -, 0:00:60, A, 1/1000, 8, 100", 1, 22, SequenceErrorKind::badOffset,
         "0:00:60"},
        {"take_picture, C2, -, 0:00:10, , 1/1000, 8, 100", 1, 31, SequenceErrorKind::missingCamera,
         ""},
        {"take_picture, C2, -, 0:00:10, A, 1/0, 8, 100", 1, 34, SequenceErrorKind::badShutter,
         "1/0"},
        // A decimal comma splits the aperture: "6" is then read as the ISO.
        {"take_picture, C2, -, 0:00:10, A, 1/1000, 5,6, 100", 1, 44, SequenceErrorKind::badIso,
         "6"},
        {"take_picture, C2, -, 0:00:10, A, 1/1000, f/0.1, 100", 1, 42,
         SequenceErrorKind::badAperture, "f/0.1"},
        {"take_picture, C2, -, 0:00:10, A, 1/1000, 8, auto", 1, 45, SequenceErrorKind::badIso,
         "auto"},
        {"take_burst, C2, -, 0:00:10, A, 1/1000, 8, 100, 0, x", 1, 48,
         SequenceErrorKind::badDuration, "0"},
        {"take_bracket, C2, -, 0:00:10, A, 1/1000, 8, 100, \"+/- six\", x", 1, 50,
         SequenceErrorKind::badBracketSteps, "+/- six"},
        {"voice_prompt, C2, -, 0:00:10, C2_IN_TEN_SECONDS", 1, 31,
         SequenceErrorKind::badVoicePrompt, "C2_IN_TEN_SECONDS"},
        {"take_picture, C2, -, 0:00:10, \"A, 1/1000, 8, 100", 1, 31,
         SequenceErrorKind::unterminatedQuote, ""},
        {"take_picture, (VAR), -, 0:00:10, A, 1/1000, 8, 100", 1, 15,
         SequenceErrorKind::loopVariableOutsideLoop, ""},
        {"for, C1, C2, 300, 0, 0\ntake_picture, C2, -, 0:00:10, A, 1/1000, 8, 100\nendfor", 2, 15,
         SequenceErrorKind::fixedTimeInLoop, ""},
        {"for, C1, C2, 0, 0, 0\nendfor", 1, 14, SequenceErrorKind::badInterval, "0"},
        {"for, C1, (VAR), 60, 0, 0\nendfor", 1, 10, SequenceErrorKind::badReference, "(VAR)"},
        {"for, C1, C2, 60, 0, 5 minutes\nendfor", 1, 21, SequenceErrorKind::badOffset, "5 minutes"},
        {"for, C1, C2, 60, 0, 0\n for, C3, C4, 60, 0, 0\nendfor", 2, 2,
         SequenceErrorKind::nestedLoop, ""},
        {"endfor", 1, 1, SequenceErrorKind::endforWithoutFor, ""},
        {"\n\n  for, C1, C2, 60, 0, 0", 3, 3, SequenceErrorKind::forWithoutEndfor, ""},
        {"# ñandú\nsync_cameras, C1, +, 0:00:00, \"café\", ñ", 2, 39, SequenceErrorKind::fieldCount,
         "5"},
        {"sync_cameras, C1, +, 0:00:00, \"bad \xC3\"", 1, 36, SequenceErrorKind::notText, ""},
        {"sync_cameras, C1, +, 0:00:00, \"a\tb\x01\"", 1, 35, SequenceErrorKind::notText, ""},
    };
    for (const Case& c : cases) {
        const std::vector<SequenceError> errors = errorsOf(c.text);
        // Calling front() on an empty vector is undefined, so the test has to stop here first.
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.front(), (SequenceError{c.line, c.column, c.kind, c.detail}))
            << c.text << "\n got " << errors.front().line << ":" << errors.front().column
            << " kind " << static_cast<int>(errors.front().kind) << " \"" << errors.front().detail
            << "\"";
    }
}

TEST(SequenceScript, ReportsEveryBadLineAndNoScript) {
    const std::vector<SequenceError> errors =
        errorsOf("take_picture, C2, -, 0:00:10, A, 1/1000, 8, 100\n"
                 "take_picture, C9, -, 0:00:10, A, 1/1000, 8, 100\n"
                 "take_picture, C2, -, 0:00:10, A, 1/1000, 8, 100\n"
                 "take_picture, C2, *, 0:00:10, A, fast, 8, 100\n");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[1].line, 4);
    EXPECT_EQ(errors[1].kind, SequenceErrorKind::badSign);
    EXPECT_EQ(errors[2].kind, SequenceErrorKind::badShutter);

    std::string flood;
    for (int i = 0; i < 500; ++i)
        flood += "nonsense\n";
    // The list of errors is cut at maxReportedErrors, however many bad lines follow.
    EXPECT_EQ(errorsOf(flood).size(), maxReportedErrors);
    // One character over the limit: the length is reported first, although the line is no known
    // command either.
    EXPECT_EQ(errorsOf(std::string(maxLineCharacters + 1, 'x')).front().kind,
              SequenceErrorKind::lineTooLong);
}

TEST(SequenceScript, FieldForms) {
    using namespace ScriptText;
    EXPECT_DOUBLE_EQ(*shutterSeconds("1/1250"), 0.0008);
    EXPECT_EQ(*shutterSeconds("2"), 2);
    EXPECT_EQ(*shutterSeconds("0.5s"), 0.5);
    EXPECT_FALSE(shutterSeconds("1/1250000"));
    EXPECT_FALSE(shutterSeconds("-1"));
    // Neither a minus sign nor an exponent is accepted in a shutter time.
    EXPECT_FALSE(shutterSeconds("1e3"));
    EXPECT_EQ(*fNumber("F11"), 11);
    EXPECT_EQ(*iso("6400"), 6400);
    EXPECT_FALSE(iso("64.5"));
    EXPECT_DOUBLE_EQ(*bracketSteps("±1/3"), 1.0 / 3);
    EXPECT_EQ(*bracketSteps("+/-2"), 2);
    // The same form as the accepted 1 2/3, but with a fraction greater than one.
    EXPECT_FALSE(bracketSteps("+/- 1 4/3"));
    EXPECT_EQ(*clockOffset("12:34:56.78"), 12 * 3600 + 34 * 60 + 56.78);
    // Minutes and seconds need two digits each, and a decimal point needs digits after it.
    EXPECT_FALSE(clockOffset("1:2:3"));
    EXPECT_FALSE(clockOffset("0:00:05."));
    EXPECT_EQ(*signedOffset("-0:05:00"), -300);
    EXPECT_EQ(*signedOffset("+90"), 90);
    EXPECT_EQ(shutterText(0.0008), "1/1250");
    // A third of a second comes back as a fraction, while half a second is written as a decimal.
    EXPECT_EQ(shutterText(1.0 / 3), "1/3");
    EXPECT_EQ(shutterText(0.5), "0.5");
    EXPECT_EQ(shutterText(30), "30");
    EXPECT_EQ(fNumberText(5.6), "5.6");
    EXPECT_EQ(fNumberText(8), "8");

    EXPECT_EQ(parseVoicePromptName("MAX")->event, VoicePrompt::Event::maximum);
    EXPECT_EQ(parseVoicePromptName("c3_plus_1_minute")->impliedOffsetSeconds(), 60);
    EXPECT_EQ(parseVoicePromptName("FILTERS_OFF")->kind, VoicePrompt::Kind::filtersOff);
    // A name has to match as a whole: a count of zero, a missing unit, a wrong or empty middle
    // word, a fractional count and a word after the unit are each refused.
    for (const char* bad : {"C2_IN_0_SECONDS", "C2_IN_10", "C2_AT_10_SECONDS", "C2__10_SECONDS",
                            "C2_IN_1.5_MINUTES", "FILTERS", "", "C2_IN_10_SECONDS_NOW"})
        EXPECT_FALSE(parseVoicePromptName(bad)) << bad;
}
