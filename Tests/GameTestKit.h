#pragma once
// A runtime with a hand-built match scene, for the game's rule tests.
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Picture.h"
#include "Engine/Services/RecordingVibrationService.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Games/GameProcess.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace GameTest {

class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture() {
        runtime.MakeCurrent();
        runtime.log.Capture(true);
        runtime.SetService<Engine::VibrationService>(vibrator);
    }

    Engine::Scene& Scene() { return runtime.GetScene(); }
    Engine::SceneObject* Object(const std::string& name, Engine::SceneObject* parent = nullptr) {
        return Scene().CreateObject(name, parent);
    }
    // Adds a component whose fields are set before it is created, as a loaded scene does.
    template <class T, class F>
    static T* Add(Engine::SceneObject* object, F&& setup) {
        bool active = object->ActiveSelf();
        object->SetActive(false);
        T* c = object->AddComponent<T>();
        setup(*c);
        object->SetActive(active);
        return c;
    }
    // A template lives outside the scene: its components are data until instantiated.
    template <class T>
    Engine::SceneObject& Template(const std::string& name) {
        auto& t = templates.emplace_back(std::make_unique<Engine::SceneObject>(name));
        t->AddComponent<T>();
        return *t;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame();
    }
    // The log lines that announce phases.
    std::vector<std::string> PhaseLines() const {
        std::vector<std::string> out;
        for (auto& l : runtime.log.Captured())
            if (l.find("GameProcess:") != std::string::npos) out.push_back(l);
        return out;
    }
    Game::GameProcessState& Phase() { return Engine::FindObjectOfType<Game::GameProcess>()->GameProcessState(); }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::RecordingVibrationService> vibrator = std::make_shared<Engine::RecordingVibrationService>();
    std::vector<std::unique_ptr<Engine::SceneObject>> templates;
};

// Every phase announced while it lives, in order.
struct PhaseRecorder {
    std::vector<Game::GameProcessStateEnum> seen;
    Engine::Connection connection = Game::EventRepository::GameProcessStateChanged().Add(
        [this](Game::GameProcessStateEnum s) { seen.push_back(s); });
};

// A stand-in flag picture of the given name, small and blank.
inline std::shared_ptr<Engine::Picture> Flag(const std::string& name) {
    auto p = std::make_shared<Engine::Picture>(4, 2);
    p->name = name;
    return p;
}

} // namespace GameTest
