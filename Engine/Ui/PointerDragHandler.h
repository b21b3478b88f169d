#pragma once
#include "Engine/Ui/PointerEventData.h"

namespace Engine {

// Implemented by a component that follows the pointer while its widget holds the press (a
// slider): told of every move between the press and the release, wherever the pointer goes.
// The user-interface pass delivers it before Update, to live components only, frozen game or not.
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnPointerDrag(const PointerEventData& data) = 0;
};

} // namespace Engine
