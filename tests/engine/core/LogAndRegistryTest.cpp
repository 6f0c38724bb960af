/*
 * Covers log capture, the guard that turns exceptions into log entries, and type lookup by name. A
 * Log::Capture has to exist before the calls it should record. Registered types are found by full
 * name, by a short name if just one type bears it, or by C++ type.
 */
#include <gtest/gtest.h>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace Outer {
// Shares its short name with Other::Widget, which makes a lookup of "Widget" ambiguous.
struct Widget : Object {};
}  // namespace Outer
namespace Other {
struct Widget : Object {};
struct Gadget : Object {};
}  // namespace Other

TEST(Log, CaptureRecordsLevelTextAndContextUnchanged) {
    Log::Capture capture;
    Outer::Widget ctx;
    Log::Warning("[Tag] text as given", &ctx);
    Log::Error("second");
    ASSERT_EQ(capture.Count(), 2u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(capture.Entries()[0].text, "[Tag] text as given");
    EXPECT_EQ(capture.Entries()[0].contextId, ctx.GetInstanceID());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST(Log, GuardedCallLogsTheExceptionAndReportsFailure) {
    Log::Capture capture;
    EXPECT_FALSE(GuardedCall([] { throw std::logic_error("bad"); }));
    EXPECT_TRUE(GuardedCall([] {}));
    // The entry joins the exception's type, written with a dot in place of ::, and its what()
    // text.
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "std.logic_error: bad"));
}

TEST(TypeRegistry, FindsByFullNameAndByUniqueShortName) {
    TypeRegistry::Register<Outer::Widget>("Outer.Widget", "test");
    TypeRegistry::Register<Other::Widget>("Other.Widget", "test");
    TypeRegistry::Register<Other::Gadget>("Other.Gadget", "test");
    EXPECT_EQ(TypeRegistry::Find("Other.Widget")->type, std::type_index(typeid(Other::Widget)));
    EXPECT_EQ(TypeRegistry::Find("Widget"), nullptr);  // ambiguous
    ASSERT_NE(TypeRegistry::Find("Gadget"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Gadget")->module, "test");
    // The factory makes an object without the caller naming its class; isInstance then confirms
    // the type, and rejects the unrelated Widget.
    auto made = TypeRegistry::Of<Other::Gadget>()->factory();
    EXPECT_TRUE(TypeRegistry::Of<Other::Gadget>()->isInstance(made.get()));
    EXPECT_FALSE(TypeRegistry::Of<Outer::Widget>()->isInstance(made.get()));
}
