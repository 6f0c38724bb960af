#pragma once
// One function per parser of text from outside the program (content files, the preferences
// file, the saved record, numbers in their invariant form). Each takes any bytes and must
// neither crash nor break its round trip; a broken promise aborts, which a fuzzer reports.
// The same functions run in the normal suite over every input kept under tests/fuzz/<Name>/.
#include <cstddef>
#include <cstdint>

namespace fuzz {

int JsonContent(const std::uint8_t* data, std::size_t size);
int Preferences(const std::uint8_t* data, std::size_t size);
int XmlRecord(const std::uint8_t* data, std::size_t size);
int InvariantNumber(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
