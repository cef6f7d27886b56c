#pragma once

#include "app/eclipse/solver/Instant.h"

#include <optional>
#include <string>
#include <string_view>

// Text forms of the files and lines Corvexa writes for other programs (JSON, XML), shared by
// corvexa-cli and the windows. Standard C++; everything appends to a std::string.
namespace TextForms {

// "2024-04-08T18:18:29.412Z": UTC, rounded to the millisecond ("invalid" for no usable time).
std::string isoUtc(Instant instant);

// JSON pieces. Non-finite numbers and times become null (JSON has no NaN); numbers use the
// shortest text that reads back to the same double.
void appendJsonString(std::string& out, std::string_view text);
void appendJsonNumber(std::string& out, double value);
void appendJsonInstant(std::string& out, const std::optional<Instant>& instant);

// UTF-8 text as XML character data or an attribute value: &, <, >, " and ' escaped, and the
// control characters XML 1.0 cannot hold at all (all below U+0020 but tab, line feed and
// carriage return) left out.
void appendXmlText(std::string& out, std::string_view text);

} // namespace TextForms
