#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/FrameMeter.h"
#include "Engine/Ui/Text.h"
#include <string>

namespace Game {

// The debug panel's figures of what a frame costs: the runtime's frame meter (switched on while
// the panel lives) on three labels, renewed once a second.
class FrameCostsUi : public Engine::Behaviour {
    SKY_COMPONENT(FrameCostsUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Text> cpuText, splitText, drawnText;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("cpuText", cpuText);
        v("splitText", splitText);
        v("drawnText", drawnText);
    }

    // "CPU 3.4 ms  wait 12.0 ms", "rules 0.2 phys 0.1 draw 3.1", "28.5k tris 21 calls 122 MB".
    static std::string CpuLine(const Engine::FrameReport& report);
    static std::string SplitLine(const Engine::FrameReport& report);
    static std::string DrawnLine(const Engine::FrameReport& report);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    double _shownAt = -1; // the report's frame rate and costs last shown, to renew only on change
    bool _wasOn = false;
};

} // namespace Game
