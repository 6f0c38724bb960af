#pragma once
// Appends one line to a JSON-lines log in the data folder; when the line would take the file past
// `limit` bytes, the file is first renamed to `rolledName` (replacing the older copy), so a log
// never holds more than two files' worth.
#include <cstddef>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/IoResult.h"

namespace engine::detail {

IoStatus AppendRollingLine(const DataFolder& folder, const std::string& name, const std::string& rolledName,
                           const std::string& line, std::size_t limit);

}  // namespace engine::detail
