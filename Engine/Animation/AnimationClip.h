#pragma once
#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/FieldTraits.h"
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// One curve of a clip: the object it drives, as a path of child names below the animated object
// ("" is the object itself, "Body/Lid" a grandchild), and which property.
struct ClipCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve keys;

    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("property", property);
        v("keys", keys);
    }
};

// Curves played together over `length` seconds, once or looping.
//
// File (Assets/Clips/<Name>.json):
//   { "length": 1,            // optional: the last key's time
//     "loop": true,
//     "curves": [ { "path": "Arrow", "property": "localPosition.y", "keys": [[0, 0], [0.5, 0.2], [1, 0]] },
//                 { "path": "", "property": "color.a", "keys": [[0, 1], [1, 0]] } ] }
// Properties: localPosition.x/y/z, localEulerAngles.x/y/z (degrees), localScale.x/y/z,
// color.r/g/b/a, active.
class AnimationClip : public Asset {
    SKY_ASSET(AnimationClip, Asset)
public:
    float length = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;

    template <class V>
    void Fields(V& v) {
        v("length", length);
        v("loop", loop);
        v("curves", curves);
    }

    // The clip's time for `elapsed` seconds of play: wrapped when looping, else held at the end.
    float ClipTime(float elapsed) const;
    bool IsOver(float elapsed) const { return !loop && elapsed >= length; }
    // Poses `root` and its descendants at clip time `time`. Curves whose path names no object are
    // skipped. Channels of one property are written together, so Euler angles are not read back
    // between their axes.
    void Sample(SceneObject& root, float time) const;
    // The last key's time over every curve: the length a file gets when it names none.
    float LastKeyTime() const;
};

} // namespace Engine
