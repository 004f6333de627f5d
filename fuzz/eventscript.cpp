// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "eventscript.h"

#include <string_view>

namespace {

// Decodes bytes into a script of clicks, typed texts and button presses, and puts single actions
// into words. DecodeEvents and Type draw from one Reader, whose position advances with each byte,
// so the order of reads decides what each byte means. Values outside a range are folded into it
// and not refused, so the same bytes give the same script. Reader only points at the input, which
// must outlive it.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) { }

    bool AtEnd() const { return next_ >= size_; }
    // Past the end the input reads as zeros, so a cut script still decodes.
    std::uint8_t Byte() { return AtEnd() ? 0 : data_[next_++]; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

// The result runs from 0 to below range: with 705, byte 128 gives 352 and byte 255 gives 702.
int Scaled(std::uint8_t byte, int range)
{
    return byte * range / 256;
}

Action Click(Action::Mouse mouse, std::uint8_t x, std::uint8_t y)
{
    Action action;
    action.kind = Action::Kind::Click;
    action.mouse = mouse;
    action.x = Scaled(x, DrawingWidth);
    action.y = Scaled(y, DrawingHeight);
    return action;
}

// Bytes already in the alphabet stay as they are, which keeps handwritten scripts readable. Others
// wrap round its 26 characters: 'B' is 66, and 66 % 26 = 14 picks '$'.
char InAlphabet(std::uint8_t byte)
{
    constexpr std::string_view alphabet(FieldAlphabet);
    return alphabet.find(static_cast<char>(byte)) != std::string_view::npos ? static_cast<char>(byte)
                                                                            : alphabet[byte % alphabet.size()];
}

// Stops at ';', at the end of the input or at MaxTextLength characters. In the last case nothing
// more is read, so the next byte, even a ';', is taken as an operation.
Action Type(int field, Reader& in)
{
    Action action;
    action.kind = Action::Kind::Type;
    action.target = field;
    while (!in.AtEnd() && action.text.size() < MaxTextLength) {
        const std::uint8_t byte = in.Byte();
        if (byte == ';')
            break;
        action.text += InAlphabet(byte);
    }
    return action;
}

Action Press(int button)
{
    Action action;
    action.kind = Action::Kind::Press;
    action.target = button;
    return action;
}

Action::Mouse MouseOf(char op)
{
    switch (op) {
    case 'r':
        return Action::Mouse::Right;
    case 'm':
        return Action::Mouse::Middle;
    case 's':
        return Action::Mouse::ShiftLeft;
    default:
        return Action::Mouse::Left;
    }
}

// A byte that names no operation stands for one of these.
constexpr char Operations[] = "ccrmsC123EAV";

} // namespace

std::string Action::Describe() const
{
    switch (kind) {
    case Kind::Click: {
        // Indexed by the value of Mouse, so the names must keep the order of that enum.
        static constexpr const char* names[] = {"click", "right click", "middle click", "shift click"};
        return std::string(names[static_cast<int>(mouse)]) + " at (" + std::to_string(x) + ", " + std::to_string(y)
            + ")";
    }
    case Kind::Type:
        return "type '" + text + "' into Edit" + std::to_string(target);
    case Kind::Press:
        return "press Button" + std::to_string(target);
    }
    return {};
}

EventScript DecodeEvents(const std::uint8_t* data, std::size_t size)
{
    EventScript script;
    Reader in(data, size);
    // Byte '0' (0x30) has this bit clear and gives ',', while '2' (0x32) gives '.'. Empty input
    // reads as zero: ',' and no actions.
    script.separator = (in.Byte() & 2) != 0 ? '.' : ',';
    int clicks = 0;
    while (!in.AtEnd() && script.actions.size() < MaxActions) {
        std::uint8_t op = in.Byte();
        // sizeof counts the closing nul, hence the - 1. Of the 12 letters byte 10 picks 'A'; 'c'
        // stands twice, so two remainders lead to a left click.
        if (std::string_view(Operations).find(static_cast<char>(op)) == std::string_view::npos)
            op = Operations[op % (sizeof Operations - 1)];
        switch (op) {
        case 'c':
        case 'r':
        case 'm':
        case 's': {
            const Action::Mouse mouse = MouseOf(static_cast<char>(op));
            // Both coordinates are read even if the click is then dropped, so the following
            // operations decode the same. Separate statements fix the order, which function
            // arguments would not.
            const std::uint8_t x = in.Byte();
            const std::uint8_t y = in.Byte();
            if (clicks < MaxClicks) {
                script.actions.push_back(Click(mouse, x, y));
                ++clicks;
            }
            break;
        }
        case 'C': {
            // Gives 1 to 40 clicks: byte 39 means 40, and byte 40 means 1 again.
            const int count = in.Byte() % 40 + 1;
            // A small linear congruential walk: the points spread over the area.
            std::uint32_t state = in.Byte() * 2654435761u + 1;
            for (int i = 0; i < count && clicks < MaxClicks && script.actions.size() < MaxActions; ++i) {
                // The arithmetic wraps modulo 2^32. The coordinates come from the top two bytes
                // because the low bits of such a generator repeat after short periods.
                state = state * 1664525u + 1013904223u;
                script.actions.push_back(Click(Action::Mouse::Left, static_cast<std::uint8_t>(state >> 24),
                    static_cast<std::uint8_t>(state >> 16)));
                ++clicks;
            }
            break;
        }
        case '1':
        case '2':
        case '3':
            script.actions.push_back(Type(op - '0', in));
            break;
        default:
            script.actions.push_back(Press(op == 'E' ? 1 : op == 'A' ? 2 : 3));
            break;
        }
    }
    return script;
}
