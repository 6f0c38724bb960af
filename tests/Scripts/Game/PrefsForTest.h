#pragma once
// Each test gets a preference store of its own inside the test data folder (so tests may run
// side by side), an application version to stamp, and no current record.
#include <gtest/gtest.h>
#include <string>

#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace gametest {

inline constexpr const char* kAppVersion = "3.1.4";

class PrefsForTest {
public:
    PrefsForTest() {
        engine::ApplicationConfig config;
        config.version = kAppVersion;
        engine::Application::Configure(config);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        engine::PlayerPrefs::UseFolder(engine::Application::persistentDataPath() + "/" + test->test_suite_name() + "." +
                                       test->name());
        engine::PlayerPrefs::DeleteAll();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
    }
    ~PrefsForTest() {
        engine::PlayerPrefs::DeleteAll();
        Hollowmere::GameTemplate::SaveSystem::BaseData::SetInstance(nullptr);
        engine::Application::Reset();
    }
};

}  // namespace gametest
