/*
 * Turns the command line into an AppOptions value and holds the usage text. Parse walks the
 * arguments once from left to right, pulls in the value of each option that takes one, and checks
 * it on the spot, with ToInt reading the numbers. Rules that involve two options wait until the
 * walk is over, so the order in which they are given does not matter. The first problem ends
 * parsing with false and a message for the user.
 */
#include "engine/app/AppOptions.h"

#include <charconv>

namespace engine {
namespace {

// Succeeds only if the whole text is one number that fits an int: "12x" stops at the x and fails,
// as do an empty text, a leading space and a plus sign. A minus sign is accepted, so callers check
// the range themselves. On failure out keeps its old value.
bool ToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

const char* AppOptions::Usage() {
    return "usage: game [--headless] [--frames N] [--input FILE] [--screenshot FRAME:PATH]... [--size WxH]\n"
           "            [--renderer gles3|null] [--data DIR] [--content DIR] [--audio-out FILE.wav]\n"
           "            [--network] [--language X] [--editor]\n"
           "  --headless              render offscreen, no display needed (fixed 60 fps clock)\n"
           "  --frames N              stop after N frames (headless default 300)\n"
           "  --input FILE            play a script of timed touches (see engine/app/README.md)\n"
           "  --screenshot FRAME:PATH save the screen after frame FRAME as a PNG (repeatable)\n"
           "  --size WxH              screen size in pixels (default 720x1280)\n"
           "  --renderer gles3|null   headless renderer (default gles3); null draws nothing, no GL needed\n"
           "  --data DIR              preferences and saved game in DIR (a new folder: a fresh game)\n"
           "  --content DIR           the game's content folder (default: found beside the executable)\n"
           "  --audio-out FILE.wav    write the sound mix into FILE.wav, on the game's clock (same run, same file)\n"
           "  --network               headless: probe the internet as a window does (default: offline)\n";
}

// Writes straight into out as it goes, so after a false return out may already hold the options
// read before the bad one; use it only on true. Options not given leave their fields as the caller
// had them. A repeated option overwrites the earlier value, except --screenshot, which adds to a
// list.
bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it again as an option. Whatever comes next is taken, even if it starts with dashes:
        // "--input --headless" names a file called --headless.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--network") {
            out.network = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still makes Parse
            // return false.
            out.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // Zero is accepted; the second test is needed because ToInt lets negative numbers
            // through.
            if (!ToInt(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return false;
            }
        } else if (a == "--input") {
            if (!value(out.inputFile)) return false;
        } else if (a == "--data") {
            if (!value(out.dataFolder)) return false;
            // An empty argument still counts as a value for the lambda above, so it has to be
            // refused here.
            if (out.dataFolder.empty()) {
                error = "--data needs a folder";
                return false;
            }
        } else if (a == "--content") {
            if (!value(out.contentFolder)) return false;
            if (out.contentFolder.empty()) {
                error = "--content needs a folder";
                return false;
            }
        } else if (a == "--audio-out") {
            if (!value(out.audioOut)) return false;
            if (out.audioOut.empty()) {
                error = "--audio-out needs a file name";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            // The first colon splits the value, so the path may contain more of them:
            // "30:out:a.png" gives frame 30 and the path "out:a.png".
            const auto colon = v.find(':');
            ScreenshotRequest r;
            // The missing colon is tested first, so the later tests can rely on its position. The
            // last test refuses "30:", which has no path.
            if (colon == std::string::npos || !ToInt(v.substr(0, colon), r.frame) || r.frame < 1 ||
                colon + 1 >= v.size()) {
                error = "--screenshot needs FRAME:PATH with FRAME 1 or more, not '" + v + "'";
                return false;
            }
            r.path = v.substr(colon + 1);
            out.screenshots.push_back(r);
        } else if (a == "--size") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            int w = 0, h = 0;
            // "720x1280" splits into 720 and 1280, and both limits are allowed. A second x, as in
            // "720x1280x2", stays in the height text and makes ToInt fail.
            if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 16 || h < 16 ||
                w > 8192 || h > 8192) {
                error = "--size needs WxH between 16 and 8192, not '" + v + "'";
                return false;
            }
            out.size = Vector2Int(w, h);
        } else if (a == "--renderer") {
            if (!value(v)) return false;
            if (v != "gles3" && v != "null") {
                error = "--renderer needs gles3 or null, not '" + v + "'";
                return false;
            }
            // Assigned rather than only set, so a later "--renderer gles3" undoes an earlier null.
            out.nullRenderer = v == "null";
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // A window always draws with GL: the null device would show nothing in it.
    if (out.nullRenderer && !out.headless) {
        error = "--renderer null needs --headless";
        return false;
    }
    // A window always asks the machine; only a headless run can be told to.
    if (out.network && !out.headless) {
        error = "--network needs --headless";
        return false;
    }
    return true;
}

}  // namespace engine
