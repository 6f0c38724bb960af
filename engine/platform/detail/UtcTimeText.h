#pragma once
// The wall clock's reading as UTC text with milliseconds ("2026-12-28T06:15:02.123Z"), the time
// stamp of the JSON-lines logs the platform writes in the data folder.
#include <string>

namespace engine::detail {

std::string UtcTimeText();

}  // namespace engine::detail
