// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "entryreference.h"

#include "floatreference.h"
#include "intreference.h"

// Works out the expected outcome of entering one edge from three texts, by chaining the reference
// conversions and stopping at the first step that fails. The result has either an error message,
// or accepted set with a, b and w filled in, or neither when the entry is refused quietly.
EntryOutcome ReferenceEnterEdge(const std::string& first, const std::string& second, const std::string& weight,
    std::int32_t vertexCount, char separator)
{
    EntryOutcome outcome;
    const auto isVertex = [vertexCount](std::int32_t number) { return number >= 1 && number <= vertexCount; };

    const IntOutcome a = ReferenceStrToInt(first);
    if (!a.value) {
        outcome.error = a.message;
        return outcome;
    }
    // Returning here leaves the second text unread, so a malformed one goes unreported.
    if (!isVertex(*a.value))
        return outcome;
    const IntOutcome b = ReferenceStrToInt(second);
    if (!b.value) {
        outcome.error = b.message;
        return outcome;
    }
    // With five vertices, "3" and "3" end here without an error, even if the weight is unreadable.
    if (!isVertex(*b.value) || *a.value == *b.value)
        return outcome;
    const FloatOutcome extended = ReferenceStrToFloat(weight, separator);
    if (!extended.value) {
        outcome.error = extended.message;
        return outcome;
    }
    // Rounding is a step of its own with its own message: a weight that was read can still fail
    // here.
    const DoubleOutcome w = ReferenceRoundToDouble(*extended.value);
    if (!w.value) {
        outcome.error = w.message;
        return outcome;
    }
    outcome.accepted = true;
    outcome.a = *a.value;
    outcome.b = *b.value;
    outcome.w = *w.value;
    return outcome;
}
