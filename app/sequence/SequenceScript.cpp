/*
 * Turns the text of a camera sequence into a SequenceScript, or into a list of faults with their
 * lines and columns. Parser cuts the text into lines and gives each to a LineReader, which checks
 * the bytes and splits the line into fields; Parser then branches on the first word. Both add to
 * one error list owned by Parser, and a faulty line does not stop the reading, so one pass can
 * report faults from many lines. The open loop's index carries over from line to line and decides
 * which references a command may use. The name tables serve both the parsing and the functions
 * that turn enum values back into words.
 */
#include "app/sequence/SequenceScript.h"

#include "app/sequence/ScriptText.h"

#include <array>
#include <optional>
#include <utility>

namespace {

using ScriptText::equalsIgnoringCase;
using ScriptText::trimmed;

// The text is a view into the caller's buffer, so whatever outlives the parse must be copied into
// a std::string.
struct Field {
    std::string_view text; // trimmed, without its quotes
    int column = 0;        // of its first character (the opening quote, when quoted)
};

// Characters before a byte offset of valid UTF-8: continuation bytes do not count.
int columnAt(std::string_view line, std::size_t offset) {
    // Counts the bytes that start a character. In "é,x" the é takes bytes 0 and 1, so the comma at
    // offset 2 is in column 2. An offset at the end of the line gives the column just past its
    // last character.
    int column = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80)
            ++column;
    }
    return column;
}

// The offset of the first byte that breaks UTF-8 (or a control character other than a tab),
// or none.
std::optional<std::size_t> firstNonText(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
                return i;
            ++i;
            continue;
        }
        // The lead byte gives the length of the sequence and the top bits of the code point; each
        // continuation byte then adds six bits.
        std::size_t length = 0;
        unsigned int codePoint = 0;
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            codePoint = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            codePoint = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            codePoint = byte & 0x07;
        } else {
            // A continuation byte with no lead before it, or a byte of 0xF8 and above, which
            // starts no sequence.
            return i;
        }
        // Must come before the loop below, which would otherwise read past the end of a line that
        // stops in mid-character.
        if (i + length > line.size())
            return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(line[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by length: the lowest code point that needs that many bytes. It refuses overlong
        // forms: C0 AF decodes to 0x2F, which is below 0x80. Surrogates and values above 0x10FFFF
        // are refused as well.
        constexpr std::array<unsigned int, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return i;
        i += length;
    }
    return std::nullopt;
}

// Input matches these in any letter case, while referenceName returns the spelling given here.
// (VAR) is in the table too, so code that needs a fixed instant has to exclude it.
constexpr std::array<std::pair<std::string_view, ScriptReference>, 8> references{{
    {"C1", ScriptReference::c1},
    {"C2", ScriptReference::c2},
    {"MAX", ScriptReference::maximum},
    {"C3", ScriptReference::c3},
    {"C4", ScriptReference::c4},
    {"sunrise", ScriptReference::sunrise},
    {"sunset", ScriptReference::sunset},
    {"(VAR)", ScriptReference::loopVariable},
}};

constexpr std::array<std::pair<std::string_view, ScriptCommandKind>, 5> commands{{
    {"take_picture", ScriptCommandKind::takePicture},
    {"take_burst", ScriptCommandKind::takeBurst},
    {"take_bracket", ScriptCommandKind::takeBracket},
    {"voice_prompt", ScriptCommandKind::voicePrompt},
    {"sync_cameras", ScriptCommandKind::syncCameras},
}};

// Fields after the command word, the description last (it may be left out).
std::size_t fieldsAfterWord(ScriptCommandKind kind) {
    // The counts leave out the command word itself; parseCommand adds one for it.
    switch (kind) {
    case ScriptCommandKind::takePicture:
        return 8; // REF, SIGN, OFFSET, CAMERA, SHUTTER, APERTURE, ISO, DESCRIPTION
    case ScriptCommandKind::takeBurst:
    case ScriptCommandKind::takeBracket:
        return 9; // … ISO, SECONDS or STEPS, DESCRIPTION
    case ScriptCommandKind::voicePrompt:
        return 5; // REF, SIGN, OFFSET, NAME, DESCRIPTION
    case ScriptCommandKind::syncCameras:
        return 4; // REF, SIGN, OFFSET, DESCRIPTION
    }
    return 0;
}

// Made anew for each line. It keeps a reference to the parser's error list, so it must not outlive
// the parser.
class LineReader {
  public:
    LineReader(std::string_view line, int number, std::vector<SequenceError>& errors)
        : line_(line), number_(number), errors_(errors) {}

    // The fields of the line, or none after reporting why (an empty list for a blank line).
    std::optional<std::vector<Field>> fields() {
        // Runs first because the column counting and the splitting below rely on valid UTF-8.
        // Everything before the bad byte has passed, so its column can be counted.
        if (const std::optional<std::size_t> bad = firstNonText(line_)) {
            fail(columnAt(line_, *bad), SequenceErrorKind::notText);
            return std::nullopt;
        }
        // The column at the end is one more than the number of characters, hence the subtraction:
        // a line of exactly 1000 characters passes. Comments count towards the limit.
        if (columnAt(line_, line_.size()) - 1 > maxLineCharacters) {
            fail(maxLineCharacters + 1, SequenceErrorKind::lineTooLong,
                 std::to_string(maxLineCharacters));
            return std::nullopt;
        }
        std::vector<Field> fields;
        std::size_t start = 0;
        std::optional<std::size_t> openQuote;
        std::size_t end = line_.size();
        for (std::size_t i = 0; i < line_.size(); ++i) {
            const char c = line_[i];
            if (c == '"') {
                // Each quote switches between inside and outside. Commas and '#' count as text
                // while a quote is open, so "a,b" in quotes stays one field.
                openQuote = openQuote ? std::nullopt : std::optional<std::size_t>(i);
            } else if (!openQuote && c == '#') {
                end = i;
                break;
            } else if (!openQuote && c == ',') {
                fields.push_back(field(start, i));
                start = i + 1;
            }
        }
        // Reported at the opening quote, since the commas after it were taken as text and the
        // field list can't be relied on.
        if (openQuote) {
            fail(columnAt(line_, *openQuote), SequenceErrorKind::unterminatedQuote);
            return std::nullopt;
        }
        // The loop stores a field only when it meets a comma, so the last one is added here. A
        // comma at the end of the line therefore gives one more, empty field.
        fields.push_back(field(start, end));
        if (fields.size() == 1 && fields.front().text.empty())
            fields.clear(); // blank or a comment alone
        endColumn_ = columnAt(line_, end);
        return fields;
    }

    void fail(int column, SequenceErrorKind kind, std::string detail = {}) {
        // Faults beyond the limit are dropped silently; the parse loop stops at the same limit.
        if (errors_.size() < maxReportedErrors)
            errors_.push_back({number_, column, kind, std::move(detail)});
    }

    int endColumn() const { return endColumn_; }

  private:
    Field field(std::size_t start, std::size_t end) const {
        // The pointer difference below needs trimmed() to return a view into raw. In
        // "take_picture, C2" the second field starts at offset 13 and its text at 14, so its
        // column is 15.
        const std::string_view raw = line_.substr(start, end - start);
        std::string_view text = trimmed(raw);
        // An empty field points where its text should be: at the comma that ends it.
        const std::size_t offset =
            start + static_cast<std::size_t>(text.empty() ? raw.size() : text.data() - raw.data());
        // The offset is already fixed, so the column still points at the opening quote. Spaces
        // inside the quotes are kept, as trimming came first.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        return {text, columnAt(line_, offset)};
    }

    std::string_view line_;
    int number_;
    std::vector<SequenceError>& errors_;
    // Set once a line has been split: the column where its content ends, before any comment.
    // Errors about missing fields point there.
    int endColumn_ = 1;
};

// Good for one text only: errors and loop state are not reset, and parse moves the script out.
class Parser {
  public:
    std::variant<SequenceScript, std::vector<SequenceError>> parse(std::string_view text) {
        // Removed before columns are counted, so the first word still stands in column 1.
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3); // a byte-order mark some editors write
        int number = 0;
        // Empty text is read as one blank line, and so is whatever follows a final newline.
        // Reading stops once the error list is full.
        for (std::size_t start = 0; start <= text.size() && errors_.size() < maxReportedErrors;) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            std::string_view line = text.substr(start, end - start);
            // Lets files with CR LF line ends through; firstNonText would refuse the CR as a
            // control character.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            ++number;
            parseLine(line, number);
            if (end == text.size())
                break;
            start = end + 1;
        }
        // Points back at the "for" line. With a full error list the reading may have stopped
        // before the endfor, so nothing is claimed about it.
        if (openLoop_ >= 0 && errors_.size() < maxReportedErrors) {
            errors_.push_back({script_.loops[static_cast<std::size_t>(openLoop_)].line,
                               script_.loops[static_cast<std::size_t>(openLoop_)].column,
                               SequenceErrorKind::forWithoutEndfor,
                               {}});
        }
        // One fault discards the whole script. parseLoop depends on this, as it stores loops
        // before their fields are checked.
        if (!errors_.empty())
            return errors_;
        // A member is not moved implicitly on return, so without std::move the script would be
        // copied.
        return std::move(script_);
    }

  private:
    void parseLine(std::string_view line, int number) {
        LineReader reader(line, number, errors_);
        const std::optional<std::vector<Field>> fields = reader.fields();
        // No list means the fault is already reported; an empty list is a blank or comment line.
        if (!fields || fields->empty())
            return;
        const Field& word = fields->front();
        if (equalsIgnoringCase(word.text, "for"))
            return parseLoop(reader, *fields, number);
        if (equalsIgnoringCase(word.text, "endfor")) {
            if (fields->size() != 1)
                return reader.fail((*fields)[1].column, SequenceErrorKind::fieldCount, "1");
            if (openLoop_ < 0)
                return reader.fail(word.column, SequenceErrorKind::endforWithoutFor);
            // The loop stays in script_.loops, because its commands refer to it by index.
            openLoop_ = -1;
            return;
        }
        for (const auto& [name, kind] : commands) {
            if (equalsIgnoringCase(word.text, name))
                return parseCommand(reader, *fields, number, kind);
        }
        reader.fail(word.column, SequenceErrorKind::unknownCommand, std::string(word.text));
    }

    // The expected number of fields, with or without the last one when it may be left out.
    static bool checkCount(LineReader& reader, const std::vector<Field>& fields,
                           std::size_t expected, bool lastOptional) {
        // take_picture expects 9 fields with its word, so 9 or 8 pass. The caller has to compare
        // the size again to learn whether the last one is there.
        if (fields.size() == expected || (lastOptional && fields.size() + 1 == expected))
            return true;
        // With too many fields the error points at the first surplus one, with too few at the end
        // of the content.
        const int column = fields.size() > expected ? fields[expected].column : reader.endColumn();
        reader.fail(column, SequenceErrorKind::fieldCount, std::to_string(expected));
        return false;
    }

    std::optional<ScriptTiming> timing(LineReader& reader, const Field& reference,
                                       const Field& sign, const Field& offset) {
        ScriptTiming timing;
        timing.referenceColumn = reference.column;
        bool found = false;
        for (const auto& [name, value] : references) {
            if (equalsIgnoringCase(reference.text, name)) {
                timing.reference = value;
                found = true;
            }
        }
        // Reference, sign and offset are all checked before giving up, so a line can report a
        // fault for each.
        bool sound = true;
        if (!found) {
            reader.fail(reference.column, SequenceErrorKind::badReference,
                        std::string(reference.text));
            sound = false;
        } else if (timing.reference == ScriptReference::loopVariable && openLoop_ < 0) {
            // Inside a loop only (VAR) is accepted, and outside a loop it is refused.
            reader.fail(reference.column, SequenceErrorKind::loopVariableOutsideLoop);
            sound = false;
        } else if (timing.reference != ScriptReference::loopVariable && openLoop_ >= 0) {
            reader.fail(reference.column, SequenceErrorKind::fixedTimeInLoop);
            sound = false;
        }
        if (sign.text != "+" && sign.text != "-") {
            reader.fail(sign.column, SequenceErrorKind::badSign, std::string(sign.text));
            sound = false;
        }
        const std::optional<double> seconds = ScriptText::clockOffset(offset.text);
        if (!seconds) {
            reader.fail(offset.column, SequenceErrorKind::badOffset, std::string(offset.text));
            sound = false;
        }
        if (!sound)
            return std::nullopt;
        // The sign is a field of its own: "-, 0:00:10" becomes -10.
        timing.offsetSeconds = sign.text == "-" ? -*seconds : *seconds;
        return timing;
    }

    void parseCommand(LineReader& reader, const std::vector<Field>& fields, int number,
                      ScriptCommandKind kind) {
        const std::size_t expected = fieldsAfterWord(kind) + 1;
        // Makes the fixed indexes below valid. Even without its description a burst has 9 fields,
        // so fields[8] exists; a picture has 8, a voice prompt 5 and a sync 4.
        if (!checkCount(reader, fields, expected, true))
            return;
        ScriptCommand command;
        command.line = number;
        command.kind = kind;
        command.loop = openLoop_;
        // When the description is left out, the last field is a parameter, such as the ISO of a
        // picture, and must not be taken for one.
        if (fields.size() == expected)
            command.description = std::string(fields.back().text);
        // A failed timing does not end the work: the remaining fields are still checked so that
        // their faults are reported too.
        const std::optional<ScriptTiming> when = timing(reader, fields[1], fields[2], fields[3]);
        bool sound = when.has_value();
        if (when)
            command.timing = *when;

        // Stores the parsed value, or reports the field and marks the command unsound. The target
        // is untouched on failure.
        const auto read = [&](const Field& field, auto parse, SequenceErrorKind error, auto& into) {
            if (const auto value = parse(field.text)) {
                into = *value;
            } else {
                reader.fail(field.column, error, std::string(field.text));
                sound = false;
            }
        };
        switch (kind) {
        case ScriptCommandKind::takePicture:
        case ScriptCommandKind::takeBurst:
        case ScriptCommandKind::takeBracket:
            command.camera = std::string(fields[4].text);
            if (command.camera.empty()) {
                reader.fail(fields[4].column, SequenceErrorKind::missingCamera);
                sound = false;
            }
            read(fields[5], ScriptText::shutterSeconds, SequenceErrorKind::badShutter,
                 command.exposure.shutterSeconds);
            read(fields[6], ScriptText::fNumber, SequenceErrorKind::badAperture,
                 command.exposure.fNumber);
            read(fields[7], ScriptText::iso, SequenceErrorKind::badIso, command.exposure.iso);
            if (kind == ScriptCommandKind::takeBurst) {
                read(fields[8], burstDuration, SequenceErrorKind::badDuration,
                     command.burstSeconds);
            } else if (kind == ScriptCommandKind::takeBracket) {
                read(fields[8], ScriptText::bracketSteps, SequenceErrorKind::badBracketSteps,
                     command.bracketStepEv);
            }
            break;
        case ScriptCommandKind::voicePrompt:
            read(fields[4], parseVoicePromptName, SequenceErrorKind::badVoicePrompt, command.voice);
            break;
        case ScriptCommandKind::syncCameras:
            break;
        }
        // A command with any fault is left out, though the parse fails by then anyway.
        if (sound)
            script_.commands.push_back(std::move(command));
    }

    void parseLoop(LineReader& reader, const std::vector<Field>& fields, int number) {
        if (openLoop_ >= 0) {
            // The outer loop stays the open one, and the next endfor closes it.
            reader.fail(fields.front().column, SequenceErrorKind::nestedLoop);
            return;
        }
        // Whatever else is wrong, the loop is open: its endfor must not be reported as stray.
        ScriptLoop loop;
        loop.line = number;
        loop.column = fields.front().column;
        script_.loops.push_back(loop);
        // An index, not a pointer, since the vector may move its elements as later loops are
        // added.
        openLoop_ = static_cast<int>(script_.loops.size()) - 1;
        if (!checkCount(reader, fields, 6, false))
            return;
        // Stays valid to the end of this method, which adds no further loop.
        ScriptLoop& stored = script_.loops.back();
        // Skips (VAR), so a loop bounded by it is reported as a bad reference: the bounds need
        // instants that don't depend on a loop.
        const auto reference = [&](const Field& field, ScriptTiming& into) {
            for (const auto& [name, value] : references) {
                if (value != ScriptReference::loopVariable &&
                    equalsIgnoringCase(field.text, name)) {
                    into.reference = value;
                    into.referenceColumn = field.column;
                    return;
                }
            }
            reader.fail(field.column, SequenceErrorKind::badReference, std::string(field.text));
        };
        reference(fields[1], stored.start);
        reference(fields[2], stored.end);
        // Above 0 and up to 86400 inclusive. An interval of zero would never move the loop on.
        if (const auto interval = ScriptText::decimal(fields[3].text);
            interval && *interval > 0 && *interval <= 86400) {
            stored.intervalSeconds = *interval;
        } else {
            reader.fail(fields[3].column, SequenceErrorKind::badInterval,
                        std::string(fields[3].text));
        }
        // Here sign and time share one field, unlike in commands: "-0:05:00" gives -300.
        const auto offset = [&](const Field& field, ScriptTiming& into) {
            if (const auto seconds = ScriptText::signedOffset(field.text))
                into.offsetSeconds = *seconds;
            else
                reader.fail(field.column, SequenceErrorKind::badOffset, std::string(field.text));
        };
        offset(fields[4], stored.start);
        offset(fields[5], stored.end);
    }

    static std::optional<double> burstDuration(std::string_view text) {
        // Accepts more than 0 and at most 600 seconds.
        const std::optional<double> seconds = ScriptText::decimal(text);
        if (!seconds || *seconds <= 0 || *seconds > 600)
            return std::nullopt;
        return seconds;
    }

    SequenceScript script_;
    std::vector<SequenceError> errors_;
    // Index into script_.loops of the loop now open, or -1. parseLoop sets it, endfor clears it,
    // and commands in between copy it.
    int openLoop_ = -1;
};

} // namespace

// Searches the table the parser reads with, so a returned name parses back to the same kind. A
// value without an entry gives an empty view.
std::string_view commandName(ScriptCommandKind kind) {
    for (const auto& [name, value] : commands) {
        if (value == kind)
            return name;
    }
    return {};
}

std::string_view referenceName(ScriptReference reference) {
    for (const auto& [name, value] : references) {
        if (value == reference)
            return name;
    }
    return {};
}

// Uses a new Parser for each call. Camera names, descriptions and error details are copied, so
// they stay valid after the text is gone.
std::variant<SequenceScript, std::vector<SequenceError>>
parseSequenceScript(std::string_view text) {
    return Parser().parse(text);
}
