#pragma once
#include "Engine/Core/Component.h"
#include <glm/glm.hpp>

namespace Engine {

// Lays the active children of its widget out in cells of one size, row by row from the upper-left
// corner, for lists filled at run time (a chooser of pictures). Each child's UiRect is anchored to
// the upper-left corner and sized to the cell. The user-interface system arranges live grids before
// its taps and again before drawing, so children added during a frame are in place when drawn.
class UiGrid : public Component {
    SKY_COMPONENT(UiGrid, Component)
public:
    glm::vec2 cellSize{100, 100}; // layout units
    glm::vec2 spacing{0};
    glm::vec2 padding{0}; // from the left and from the top
    int columns = 0;      // 0: as many as fit the width

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("padding", padding);
        v("columns", columns);
    }
    void CheckFields(LoadContext& ctx) const override;

    void Arrange();
    int ColumnCount() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
