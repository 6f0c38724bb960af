#pragma once
// One recorded touch notification and its line in a sequence file.
//
// A line is eight ";"-separated fields, timestamp;id;x;y;event;dx;dy;OnUI, numbers in the
// invariant general form with up to 7 significant digits ("1.25;0;540.5;960;1;3.5;-2;False"),
// -0 written "0". Reading: an empty cell is 0, the last field is false only for "false" in any
// case; a line with another field count, a number that does not read or an event outside 0..3
// does not read (ParseLine answers nullopt).
#include <optional>
#include <string>
#include <string_view>

namespace Corvane {

enum class InputEvent { Held = 0, Moved = 1, Pressed = 2, Released = 3 };

struct Vector2Input {
    float X = 0.0f;
    float Y = 0.0f;
    friend bool operator==(const Vector2Input&, const Vector2Input&) = default;
};

struct InputData {
    float Timestamp = 0.0f;
    int Id = 0;
    Vector2Input Position;
    int Event = 0;  // an InputEvent value
    Vector2Input Delta;
    bool OnUI = false;
    friend bool operator==(const InputData&, const InputData&) = default;
};

std::string FormatSequenceNumber(float value);
std::string SerializeInputData(const InputData& data);
std::optional<InputData> ParseInputData(std::string_view line);

}  // namespace Corvane
