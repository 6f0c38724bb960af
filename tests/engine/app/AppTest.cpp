/*
 * Exercises the command-line options, the scripted input and the translation of SDL events, the
 * latter two up to what the static Input getters report. A script is parsed once; then, for each
 * frame, QueueFrame hands over that frame's events and Input::Poll turns them into the state the
 * getters show, so the two calls must come in that order. SDL events take the same last step
 * through HandleSdlEvent and Poll, while typed text goes to the UI world and needs no Poll.
 * Input's state is shared by the whole process, so the tests that poll reset it before and after.
 */
#include <SDL2/SDL.h>
#include <cstdio>
#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"
#include "engine/app/InputScript.h"
#include "engine/app/detail/SdlEvents.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UIWorld.h"

namespace engine {
namespace {

TEST(AppOptions, ParsesTheHeadlessRunAndRefusesBadValues) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse({"--headless", "--frames", "90", "--screenshot", "30:a.png", "--screenshot",
                                   "60:dir/b.png", "--input", "taps.txt", "--size", "360x640"},
                                  o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.FrameLimit(), 90);
    // A repeated --screenshot adds to the list in the order given; it does not replace the earlier
    // one.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 60);
    EXPECT_EQ(o.screenshots[1].path, "dir/b.png");
    EXPECT_EQ(o.inputFile, "taps.txt");
    EXPECT_EQ(o.size, Vector2Int(360, 640));
    // Without --frames the limit is -1, a value no command line can ask for, since "--frames -1"
    // is among the refused cases below.
    EXPECT_EQ(AppOptions().FrameLimit(), -1);
    // --headless alone does not choose the null renderer; that takes --renderer null as well.
    EXPECT_FALSE(o.nullRenderer);
    AppOptions n;
    ASSERT_TRUE(AppOptions::Parse({"--renderer", "null", "--headless", "--data", "/tmp/x"}, n, error)) << error;
    EXPECT_TRUE(n.nullRenderer);
    EXPECT_EQ(n.dataFolder, "/tmp/x");
    // A headless run leaves the network off until --network is given.
    EXPECT_FALSE(n.network);
    AppOptions net;
    ASSERT_TRUE(AppOptions::Parse({"--headless", "--network"}, net, error)) << error;
    EXPECT_TRUE(net.network);
    AppOptions c;
    ASSERT_TRUE(AppOptions::Parse({"--content", "/opt/game/assets"}, c, error)) << error;
    EXPECT_EQ(c.contentFolder, "/opt/game/assets");

    // Each entry breaks one rule: an option without its value, a frame count that is no number or
    // is negative, a screenshot lacking its path or naming frame 0 (frames count from 1), a size
    // without a height or with one too large, an unknown option or renderer, or an option that
    // needs --headless beside it.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--screenshot", "30"},
        {"--screenshot", "0:a.png"},
        {"--screenshot", "5:"},
        {"--size", "100"},
        {"--size", "1x99999"},
        {"--bogus"},
        {"--headless", "--renderer", "vulkan"},
        {"--renderer", "null"},  // a window draws with GL
        {"--network"},           // a window always asks the machine
        {"--data"},
        {"--data", ""},
        {"--content"},
        {"--content", ""},
    };
    for (const auto& args : bad) {
        AppOptions b;
        // The error string is shared by all cases, so without this a message left by the previous
        // one would satisfy the check that this refusal explains itself.
        error.clear();
        EXPECT_FALSE(AppOptions::Parse(args, b, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(InputScript, ParsesTouchLinesAndNamesTheBadLine) {
    InputScript s;
    std::string error;
    // Five lines give three events: the comment and the blank line are skipped, and leading spaces
    // before a frame number are allowed.
    ASSERT_TRUE(s.Parse("# a tap\n\n3 down 0 10 20\n  4 move 0 12.5 22\n5 up 0 12.5 22\n", error)) << error;
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.events()[1].frame, 4);
    EXPECT_EQ(s.events()[1].event.type, InputEvent::Type::TouchMove);
    EXPECT_EQ(s.events()[1].event.position, Vector2(12.5f, 22.0f));

    // In turn: a missing y, an unknown verb, a frame below 1 and a word too many.
    for (const char* text : {"1 down 0 10\n", "1 tap 0 1 2\n", "0 down 0 1 2\n", "1 down 0 1 2 extra\n"}) {
        InputScript bad;
        EXPECT_FALSE(bad.Parse(std::string("2 down 0 1 1\n") + text, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
        EXPECT_TRUE(bad.events().empty());
    }
}

TEST(InputScript, ReadsKeyAndTextLines) {
    InputScript s;
    std::string error;
    // The text line has two spaces after the word text and ends in CR LF: the first space
    // separates, the second belongs to the text, and the carriage return is not part of it.
    ASSERT_TRUE(s.Parse("2 key down Escape\n3 key up F5\n4 text  two words\r\n5 key down Alpha7\n", error)) << error;
    ASSERT_EQ(s.events().size(), 4u);
    EXPECT_EQ(s.events()[0].event.type, InputEvent::Type::KeyDown);
    EXPECT_EQ(s.events()[0].event.key, KeyCode::Escape);
    EXPECT_EQ(s.events()[1].event.type, InputEvent::Type::KeyUp);
    EXPECT_EQ(s.events()[1].event.key, KeyCode::F5);
    EXPECT_TRUE(s.events()[2].isText);
    EXPECT_EQ(s.events()[2].text, " two words");  // only the one separating space is dropped
    EXPECT_EQ(s.events()[3].event.key, KeyCode::Alpha7);

    // The last two cases are both empty text: once the separating space is dropped, nothing is
    // left to type.
    for (const char* text :
         {"1 key down\n", "1 key press A\n", "1 key down Banana\n", "1 key down A B\n", "1 text\n", "1 text \n"}) {
        InputScript bad;
        EXPECT_FALSE(bad.Parse(std::string("2 key down A\n") + text, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
    // Names must match exactly, including case: "Z" is a key but "a" is not. An unknown name gives
    // KeyCode::None rather than an error, so a caller has to check for it.
    EXPECT_EQ(KeyCodeFromName("Z"), KeyCode::Z);
    EXPECT_EQ(KeyCodeFromName("F12"), KeyCode::F12);
    EXPECT_EQ(KeyCodeFromName("F13"), KeyCode::None);
    EXPECT_EQ(KeyCodeFromName("a"), KeyCode::None);
}

TEST(InputScript, MouseButtonsMovesAndTheWheelArriveLikeTheDevicesOwn) {
    Input::Reset();
    InputScript s;
    std::string error;
    ASSERT_TRUE(
        s.Parse("1 mouse down right 100 200\n2 mouse move 120 210\n2 wheel -1.5\n3 mouse up right 120 210\n"
                "3 mouse down middle 5 6\n",
                error))
        << error;
    // Buttons are written by name in the script and read by index: left is 0, right is 1, middle
    // is 2.
    s.QueueFrame(1);
    Input::Poll(0.1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    s.QueueFrame(2);
    Input::Poll(0.2);
    // Frame 2 has no line for the right button, so it is still held from frame 1; a button stays
    // down until its own up line.
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 210, 0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f, -1.5f));
    s.QueueFrame(3);
    Input::Poll(0.3);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButton(2));
    // The wheel's delta lasts for one poll. Frame 3 has no wheel line, so the -1.5 of frame 2 must
    // be gone, not added up.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f, 0.0f));

    // A missing coordinate, an unknown action, an unknown button, a coordinate too many, and a
    // wheel with no amount, a word for one, or two.
    for (const char* text : {"1 mouse down left 1\n", "1 mouse press left 1 2\n", "1 mouse down thumb 1 2\n",
                             "1 mouse move 1 2 3\n", "1 wheel\n", "1 wheel up\n", "1 wheel 1 2\n"}) {
        InputScript bad;
        EXPECT_FALSE(bad.Parse(std::string("2 mouse move 1 1\n") + text, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
    Input::Reset();
}

TEST(InputScript, TypedTextGoesToTheUIAndKeysToTheDevicePath) {
    Input::Reset();
    World world;
    UIWorld& ui = UIWorld::Current();
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("1 text abc\n1 key down Return\n", error)) << error;
    s.QueueFrame(1);
    Input::Poll(0.0);
    // Taking the text also empties it: the second take below must return the SDL text alone, with
    // no "abc" in front.
    EXPECT_EQ(ui.TakeTextInput(), "abc");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));

    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The bytes are UTF-8, two for each accented letter and one for the t, so the check fails if
    // the text is cut or converted byte by byte. snprintf keeps the copy inside SDL's fixed array
    // and ends it with a zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xC3\xA9t\xC3\xA9");
    detail::HandleSdlEvent(e, detail::WindowMetrics{}, world, 0.0);
    // No Poll stands between the event and this read: text reaches the UI world directly.
    EXPECT_EQ(ui.TakeTextInput(), "\xC3\xA9t\xC3\xA9");
    Input::Reset();
}

TEST(InputScript, ScriptedTouchesArriveLikeTheDevicesOwn) {
    Input::Reset();
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("1 down 2 100 200\n2 move 2 110 190\n3 up 2 110 190\n", error));
    std::vector<TouchPhase> phases;
    for (int frame = 1; frame <= 3; ++frame) {
        s.QueueFrame(frame);
        Input::Poll(frame * 0.1);
        // A lifted finger is still listed in the frame it ends, so the count is 1 in frame 3 too
        // and the Ended phase can be read.
        ASSERT_EQ(Input::touchCount(), 1);
        phases.push_back(Input::GetTouch(0).phase);
        // The finger number written in the script is kept as the touch's id.
        EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    Input::Reset();
}

TEST(SdlEvents, WindowEventsBecomeEngineInputWithTheOriginAtTheBottom) {
    Input::Reset();
    World world;
    // 360x640 window units over 720x1280 pixels give a scale of 2 on both axes.
    detail::WindowMetrics m{360, 640, 720, 1280};  // a window at half its pixel size
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 40;
    detail::HandleSdlEvent(e, m, world, 0.0);
    // SDL_Event is a union, so it is cleared before each reuse; otherwise bytes of the mouse event
    // would be read as fields of the key event.
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    // The back button of a phone arrives as Escape, so a game handles both with one key.
    e.key.keysym.sym = SDLK_AC_BACK;
    detail::HandleSdlEvent(e, m, world, 0.0);
    Input::Poll(0.0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts from the top left in window units: x is 10 * 2 = 20, and y is 40 * 2 = 80 below
    // the top, which is 1280 - 80 = 1200 above the bottom.
    EXPECT_EQ(Input::mousePosition(), Vector3(20.0f, 1280.0f - 80.0f, 0.0f));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    ASSERT_EQ(Input::touchCount(), 1);  // the mouse is the first touch

    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    // SDL's finger ids can be any large number; the check below wants a small id of the engine's
    // own in its place.
    e.tfinger.fingerId = 987654321;
    // SDL gives finger positions as fractions of the window: 0.25 * 720 = 180 across, and (1 -
    // 0.25) * 1280 = 960 up from the bottom.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    detail::HandleSdlEvent(e, m, world, 0.1);
    Input::Poll(0.1);
    // The mouse's touch from the first poll may still be in the list, so the new finger is picked
    // out by its Began phase instead of by position in the list.
    bool found = false;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) {
            found = true;
            EXPECT_EQ(t.position, Vector2(180.0f, 960.0f));
            EXPECT_LT(t.fingerId, 10);
        }
    EXPECT_TRUE(found);

    e = SDL_Event{};
    e.type = SDL_QUIT;
    // A quit request comes back in the return value and does not pass through Input, so the caller
    // has to look at it after each event.
    EXPECT_TRUE(detail::HandleSdlEvent(e, m, world, 0.2).quit);
    EXPECT_EQ(detail::KeyFromSdl(SDLK_q), KeyCode::Q);
    EXPECT_EQ(detail::KeyFromSdl(SDLK_7), KeyCode::Alpha7);
    Input::Reset();
}

}  // namespace
}  // namespace engine
