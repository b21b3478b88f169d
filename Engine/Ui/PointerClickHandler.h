#pragma once
#include "Engine/Ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that wants to know when its widget is tapped: pressed and released on the same widget.
// The user-interface pass delivers it before Update, to live components only.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

} // namespace Engine
