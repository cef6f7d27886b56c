#pragma once

#include <optional>
#include <string>
#include <string_view>

// The field forms of sequence files, read and written without any locale: a period is the
// decimal separator everywhere. Each reader takes the whole field (already trimmed) and gives
// nothing for anything else. Plain C++.
namespace ScriptText {

bool equalsIgnoringCase(std::string_view text, std::string_view word);
std::string_view trimmed(std::string_view text);

// "12", "0.5", ".5": digits with at most one period; no sign, no exponent.
std::optional<double> decimal(std::string_view text);
// "H:MM:SS" or "H:MM:SS.s" (minutes and seconds below 60), in seconds.
std::optional<double> clockOffset(std::string_view text);
// A loop's offsets: an optional sign before H:MM:SS[.s] or plain seconds ("-0:05:00", "-300").
std::optional<double> signedOffset(std::string_view text);
// Exposure time: "1/1250", "2", "0.5", also written with a trailing s or ″ ("2s", "2\"").
// Seconds between 1/100000 and 3600.
std::optional<double> shutterSeconds(std::string_view text);
// Aperture: "8", "5.6", also "f/8" or "F8"; between 0.5 and 256.
std::optional<double> fNumber(std::string_view text);
// ISO: a whole number between 25 and 10 000 000.
std::optional<int> iso(std::string_view text);
// Bracket steps: "+/- 1 2/3", "±1/3", "2": stops between exposures, above 0 and at most 5.
std::optional<double> bracketSteps(std::string_view text);

// Exposure time as photographers write it: "1/1250", "1/3", "0.6", "2", "30".
std::string shutterText(double seconds);
// "8", "5.6", "11".
std::string fNumberText(double fNumber);

} // namespace ScriptText
