// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What one press of "Ввод" must do with the three texts, from the two
// conversion references: the fields are read in the order Edit2, Edit3,
// Edit1, each only once its turn comes; a vertex number outside 1..count or
// two equal numbers end the press quietly.
struct EntryOutcome {
    std::optional<std::string> error; // the message of the first bad text reached
    bool accepted = false; // when set, a and b now weigh w
    std::int32_t a = 0;
    std::int32_t b = 0;
    double w = 0;
};

EntryOutcome ReferenceEnterEdge(const std::string& first, const std::string& second, const std::string& weight,
    std::int32_t vertexCount, char separator);
