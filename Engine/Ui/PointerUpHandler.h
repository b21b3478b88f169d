#pragma once
#include "Engine/Ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to know when the press its widget took ends. It is sent to
// the widget that took the press, wherever the pointer is released.
// The user-interface pass delivers it before Update, to live components only.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

} // namespace Engine
