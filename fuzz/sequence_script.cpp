// Sequence files come from users and from other programs: any bytes must parse or be refused
// with faults that point into the text, and a sound script must plan and check without trouble
// on a total and on a partial eclipse (where C2, C3 and sunrise are missing).
#include "app/sequence/SequenceChecks.h"
#include "app/sequence/SequencePlan.h"
#include "app/sequence/SequenceScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void checkErrors(const std::vector<SequenceError>& errors, std::string_view text) {
    if (errors.empty() || errors.size() > maxReportedErrors)
        std::abort();
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const SequenceError& error : errors) {
        if (error.line < 1 || error.line > lines || error.column < 1 ||
            error.column > maxLineCharacters + 1)
            std::abort();
    }
}

void planAndCheck(const SequenceScript& script, const SequenceContacts& contacts) {
    const auto planned = planSequence(script, contacts);
    if (const auto* errors = std::get_if<std::vector<SequenceError>>(&planned)) {
        if (errors->empty())
            std::abort();
        return;
    }
    const auto& plan = std::get<std::vector<PlannedCommand>>(planned);
    if (plan.size() > SequencePlanOptions().maxPlannedCommands)
        std::abort();
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (!std::isfinite(secondsSince1970(plan[i].instant)) ||
            (i > 0 && plan[i].instant < plan[i - 1].instant))
            std::abort();
    }
    const auto warnings = checkSequence(script, plan, contacts, {}, 0.5);
    if (warnings.size() != plan.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = parseSequenceScript(text);
    if (const auto* errors = std::get_if<std::vector<SequenceError>>(&parsed)) {
        checkErrors(*errors, text);
        return 0;
    }
    const SequenceScript& script = std::get<SequenceScript>(parsed);
    SequenceContacts total;
    total.c1 = instantFromSecondsSince1970(1'712'590'000);
    total.c2 = total.c1 + Seconds(4000);
    total.maximum = total.c1 + Seconds(4100);
    total.c3 = total.c1 + Seconds(4230);
    total.c4 = total.c1 + Seconds(8700);
    planAndCheck(script, total);
    SequenceContacts partial = total;
    partial.c2.reset();
    partial.c3.reset();
    partial.sunrise = total.c1 + Seconds(600);
    planAndCheck(script, partial);
    return 0;
}
