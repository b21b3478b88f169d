// An exception escaping a component stops the frame once, named for the component, its object
// and the routine it came from; both runs end on it the same way.
#include "App/GameSetup.h"
#include "App/RunFailure.h"
#include "CoreTestKit.h"
#include "Engine/Core/ComponentFault.h"
#include "Engine/Core/InputScript.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace CoreTest;

// Throws from whichever notification, routine step or delayed call `where` names, so one component
// covers every row of kFaults. The exception types differ on purpose: the expected messages carry
// only the component, its object, the routine and the what() text.
class Thrower : public Engine::Behaviour {
    SKY_COMPONENT(Thrower, Engine::Behaviour)
public:
    std::string where; // the notification that throws
    void Start() override {
        if (where == "Start") throw std::runtime_error("boom");
        // StartRoutine runs the first step at once, still inside Start. The wait at the top of
        // BlastProcess moves the throw to a later resumption, so the fault is named for the
        // routine and not for Start.
        if (where == "BlastProcess") StartRoutine(BlastProcess());
        if (where == "Blast") Invoke("Blast", 0.05f, [] { throw std::logic_error("boom"); });
    }
    void Update() override {
        if (where == "Update") throw std::out_of_range("boom");
        if (where == "Awake") {
            // A fault inside a nested notification keeps the inner name.
            auto object = std::make_unique<Engine::SceneObject>("Inner");
            // The tag is set before Adopt because Awake runs during the adoption. Awake then
            // throws inside the outer Update, and the expected text names Base/Gun/Inner and
            // Awake, so the outer Update must not wrap the fault a second time.
            object->AddComponent<Thrower>()->where = "AwakeNow";
            Engine::Runtime::Current().GetScene().Adopt(std::move(object), &GetSceneObject());
        }
    }
    void Awake() override {
        if (where == "AwakeNow") throw std::runtime_error("boom");
    }
    Engine::Routine BlastProcess() {
        co_await Engine::WaitForFrame{};
        throw std::runtime_error("boom");
    }
};

struct FaultCase {
    const char* where;
    const char* message;
};

class ComponentFaults : public ::testing::TestWithParam<FaultCase> {};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.where; }

TEST_P(ComponentFaults, NameTheComponentItsObjectAndTheRoutineOnce) {
    TestRuntime t;
    t.rt.log.Capture(true);
    t.Load([&](Engine::Scene& s) {
        Engine::SceneObject* base = s.CreateObject("Base");
        s.CreateObject("Gun", base)->AddComponent<Thrower>()->where = GetParam().where;
    });
    std::string what;
    try {
        // Five frames leave room for the slowest case: at 1/30 s a frame, the 0.05 s delayed call
        // falls due within the first few. If nothing throws, `what` stays empty and the comparison
        // below fails.
        t.Frames(5);
    } catch (const Engine::ComponentFault& e) {
        what = e.what();
    }
    EXPECT_EQ(what, GetParam().message);
    int logged = 0;
    // Each line adds 0 or 1, so the sum counts the log lines that contain the message. A second
    // report of the same fault on its way out would make it 2.
    for (const std::string& line : t.rt.log.Captured()) logged += line.find(GetParam().message) != std::string::npos;
    EXPECT_EQ(logged, 1);
}

const FaultCase kFaults[] = {
    {"Start", "Thrower on \"Base/Gun\": Start: boom"},
    {"Update", "Thrower on \"Base/Gun\": Update: boom"},
    {"BlastProcess", "Thrower on \"Base/Gun\": Thrower::BlastProcess: boom"},
    {"Blast", "Thrower on \"Base/Gun\": Blast: boom"},
    {"Awake", "Thrower on \"Base/Gun/Inner\": Awake: boom"},
};
INSTANTIATE_TEST_SUITE_P(Core, ComponentFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.where); });

TEST(RunFailure, EndsHeadlessAndWindowedRunsAlike) {
    // The generic lambda takes the error by value with its concrete type, so the exception pointer
    // holds that type and ReportRunFailure can tell the classes apart. Bad input or setup gives 2,
    // a failure while running gives 1, and even a thrown int, which has no what(), gives 1.
    auto code = [](auto error) { return App::ReportRunFailure(std::make_exception_ptr(error)); };
    EXPECT_EQ(code(Engine::InputScriptError("script.input:3: bad line")), 2);
    EXPECT_EQ(code(App::GameSetupError("Scenes/Match.json: bad")), 2);
    EXPECT_EQ(code(Engine::ComponentFault("Thrower on \"Gun\": Update: boom")), 1);
    EXPECT_EQ(code(std::logic_error("not a runtime error")), 1);
    EXPECT_EQ(App::ReportRunFailure(std::make_exception_ptr(42)), 1);
}

} // namespace
