#pragma once
#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/FieldTraits.h"

namespace Engine {

// A curve kept in its own file, Assets/Curves/<Name>.json: { "keys": [[0, 0], [1, 1]] }. Fields that
// name it get a copy of the curve.
class CurveAsset : public Asset {
    SKY_ASSET(CurveAsset, Asset)
public:
    AnimationCurve curve;
};

} // namespace Engine
