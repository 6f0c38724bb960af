#pragma once
// The loading scene's manager: it starts the mobile services in a fixed order, loads the game
// scene in the background with its activation held, creates the registered plug-in platforms
// one after another, and lets the game scene in once the loading progress is full. Its object
// survives the scene change; the service objects it makes live under it.
//
// Start-up modes by m_SceneToLoad: > 0 pre-initialisation, then initialisation with the scene
// load and the progress; 0 both routines side by side and no scene load; < 0 pre-initialisation
// only. A second manager (a reloaded loading scene) destroys its own object.
//
// No step has a time-out: a provider start that never ends, an open consent panel or an internet
// test that never completes holds start-up at that step.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Corvane/Modules/MobileToolkit/ProjectType.h"
#include "Corvane/Modules/MobileToolkit/Startup/IInstantiablePlatform.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace Corvane {

class MobileToolkitManager : public SingletonComponent<MobileToolkitManager> {
public:
    using PlatformType = IInstantiablePlatform::PlatformType;

    // A registered platform class: a scene component is added to the object made for it; a plain
    // class is constructed once and kept by the manager.
    struct PlatformClass {
        std::string name;
        bool isComponent = false;
        std::function<IInstantiablePlatform*(engine::GameObject&)> addComponent;
        std::function<std::unique_ptr<IInstantiablePlatform>()> construct;
    };

    template <class T> static PlatformClass PlatformClassOf(std::string name) {
        static_assert(std::is_base_of_v<IInstantiablePlatform, T>,
                      "a plug-in platform implements IInstantiablePlatform");
        PlatformClass c;
        c.name = std::move(name);
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            c.isComponent = true;
            c.addComponent = [](engine::GameObject& go) -> IInstantiablePlatform* { return go.AddComponent<T>(); };
        } else {
            c.construct = [] { return std::unique_ptr<IInstantiablePlatform>(std::make_unique<T>()); };
        }
        return c;
    }

    // Appends the class to the list of its kind (no duplicate check).
    static void AddInstantiablePlatform(PlatformType kind, PlatformClass platformClass);
    template <class T> static void AddInstantiablePlatform(PlatformType kind, std::string name) {
        AddInstantiablePlatform(kind, PlatformClassOf<T>(std::move(name)));
    }
    static const std::map<PlatformType, std::vector<PlatformClass>>& InstantiablePlatforms();
    // Empties the registry (tests).
    static void ClearInstantiablePlatforms();

    bool m_AutoInitialize = true;
    bool m_ShouldAskGDPR = false;
    bool m_EnableInternetChecks = true;
    std::int32_t m_SceneToLoad = 0;
    // Components implementing ILoadable.
    std::vector<engine::Handle<engine::Component>> m_Loadables;
    float m_MinSceneLoadingTime = 3.0f;
    Corvane::ProjectType m_ProjectType = Corvane::ProjectType::Production;

    MobileToolkitManager() = default;
    // A copy takes the authored fields; its start-up begins anew.
    MobileToolkitManager(const MobileToolkitManager& other);

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v);

    // Starts pre-initialisation (and initialisation beside it when m_SceneToLoad is 0).
    void Initialize();
    // A new object of that name under the manager's object, carrying one T.
    template <class T> engine::GameObject* AddFeature(std::string featureName) {
        engine::GameObject* feature = engine::GameObject::Create(std::move(featureName), transform());
        feature->AddComponent<T>();
        return feature;
    }

    std::int32_t SceneToLoad() const { return m_SceneToLoad; }
    void SetSceneToLoad(std::int32_t scene) { m_SceneToLoad = scene; }
    bool ReadyToInitialize() const { return m_preInitialized; }
    bool Initialized() const { return m_initialized; }
    float LoadingProgress() const { return m_loadingProgress; }
    Corvane::ProjectType GetProjectType() const { return m_ProjectType; }
    void SetProjectType(Corvane::ProjectType type) { m_ProjectType = type; }

private:
    engine::Routine _PreInitialize();
    engine::Routine _Initialize();
    engine::Routine _InstantiatePlatforms();
    engine::Routine _ActivateScene();
    // The smallest of the time, scene and loadables' shares.
    float ComputeProgress() const;

    static std::map<PlatformType, std::vector<PlatformClass>>& Registry();

    bool m_preInitialized = false;
    bool m_initialized = false;
    std::shared_ptr<engine::AsyncOperation> m_sceneLoadingOperation;
    float m_loadingProgress = 0.0f;
    float m_loadingStart = 0.0f;
    std::vector<std::unique_ptr<IInstantiablePlatform>> m_plainPlatforms;
};

}  // namespace Corvane
