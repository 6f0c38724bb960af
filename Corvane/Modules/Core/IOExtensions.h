#pragma once
// Copying a folder tree (an editor and tools helper).
#include <string>

namespace Corvane {

class IOExtensions {
public:
    // Makes copyTo, copies every file of source into it (replacing), then every sub-folder the
    // same way. With generateNewGUIDS every ".meta" file of the copy, at every depth, gets a new
    // random identifier in place of each "guid: <hex>"; the folder copied from is never written. A copyTo
    // inside source itself is refused (engine::ArgumentError); file errors raise engine::Exception.
    static void Copy(const std::string& source, const std::string& copyTo, bool generateNewGUIDS = false);
};

}  // namespace Corvane
