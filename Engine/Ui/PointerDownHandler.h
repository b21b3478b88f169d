#pragma once
#include "Engine/Ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to know when its widget is pressed.
// The user-interface pass delivers it before Update, to live components only.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

} // namespace Engine
