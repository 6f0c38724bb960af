#pragma once
// A template scene built in code on the manual clock: the sample game manager, controls, the
// sample interface manager with four screens whose show and hide sequences last a set number of
// frames, and (optionally) the sample data manager on a store of the test's own.
#include <gtest/gtest.h>
#include <string>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Templates/Core/BaseData.h"
#include "Corvane/Templates/Core/ControlsManager.h"
#include "Corvane/Templates/Core/CoreTemplateTypes.h"
#include "Corvane/Templates/Core/Save.h"
#include "Corvane/Templates/Core/Snippets/GameManager.h"
#include "Corvane/Templates/Core/Snippets/InterfaceManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/ui/UITestSupport.h"

namespace templatetest {

using namespace Corvane::Templates::Core;
using engine::GameObject;

// A screen whose sequences take a number of frames.
class TimedCanvas : public BaseCanvas {
public:
    int showFrames = 0;
    int hideFrames = 0;

protected:
    engine::Routine _Show() override {
        for (int i = 0; i < showFrames; ++i) co_yield nullptr;
    }
    engine::Routine _Hide() override {
        for (int i = 0; i < hideFrames; ++i) co_yield nullptr;
    }
};

// A store of its own per test, so that tests may run side by side.
inline void UseOwnStore() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    engine::PlayerPrefs::UseFolder(engine::Application::persistentDataPath() + "/" + test->test_suite_name() + "." +
                                   test->name());
    engine::PlayerPrefs::DeleteAll();
}

class TemplateTest : public engine::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        RegisterCoreTemplateTypes();
        UseOwnStore();
        BaseData::SetInstance(nullptr);
        Save::ClearSaveType();
    }
    void TearDown() override {
        // The control manager lives for the process: no test leaves a lock for the next.
        for (const char* name : {"Menu", "InGame", "Settings", "Coins", "Twin", "WaitingForInter"})
            Corvane::ControlManager::Instance().ReleaseLock(name);
        engine::PlayerPrefs::DeleteAll();
        BaseData::SetInstance(nullptr);
        Save::ClearSaveType();
        UITest::TearDown();
    }

    // A screen object under the interface manager's object, canvas switched on as authored.
    template <class T = TimedCanvas> T* AddScreen(GameObject* ui, const std::string& name) {
        GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, ui->transform());
        go->AddComponent<engine::Canvas>();
        return go->AddComponent<T>();
    }

    // Game manager, controls and the interface with its screens; everything wakes together, as
    // a loaded scene does.
    void BuildFlow() {
        GameObject* root = GameObject::Create("Scene");
        root->SetActive(false);
        game = GameObject::Create("Game", root->transform())->AddComponent<Snippets::GameManager>();
        GameObject::Create("Controls", root->transform())->AddComponent<ControlsManager>();
        GameObject* ui = GameObject::CreateWith<engine::RectTransform>("Interface", root->transform());
        interface = ui->AddComponent<Snippets::InterfaceManager>();
        menu = AddScreen(ui, "Menu");
        ingame = AddScreen(ui, "InGame");
        settings = AddScreen(ui, "Settings");
        coins = AddScreen(ui, "Coins");
        interface->m_CNV_MENU = menu;
        interface->m_CNV_INGAME = ingame;
        interface->m_CNV_SETTINGS = settings;
        interface->m_CNV_COINS = coins;
        root->SetActive(true);
    }

    static bool Locked() { return Corvane::ControlManager::Instance().Locked(); }

    engine::Log::Capture log;
    Snippets::GameManager* game = nullptr;
    Snippets::InterfaceManager* interface = nullptr;
    TimedCanvas* menu = nullptr;
    TimedCanvas* ingame = nullptr;
    TimedCanvas* settings = nullptr;
    TimedCanvas* coins = nullptr;
};

}  // namespace templatetest
