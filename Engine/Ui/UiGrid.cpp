/*
 * Places a widget's children in equal cells, counting columns from the width when none are set. It
 * registers with the user-interface system while enabled, which then calls Arrange; repeated calls
 * are cheap because only values that differ are written.
 */
#include "Engine/Ui/UiGrid.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Ui/UiEventSystem.h"
#include "Engine/Ui/UiRect.h"
#include <algorithm>
#include <cmath>

namespace Engine {

SKY_REGISTER_COMPONENT(UiGrid);

int UiGrid::ColumnCount() const {
    if (columns > 0) return columns;
    UiRect* own = GetComponent<UiRect>();
    if (!own) return 1;
    float width = own->Size().x / own->Scale() - padding.x;
    // n cells need only n - 1 gaps, so one gap is added to the width: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. A narrow widget still gets one column.
    return std::max(1, int(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
}

void UiGrid::Arrange() {
    const int perRow = ColumnCount();
    const glm::vec2 cornerAnchor{0, 1};
    int index = 0;
    for (auto& child : GetSceneObject().Children()) {
        UiRect* r = child->ActiveSelf() ? child->GetComponent<UiRect>() : nullptr;
        // Skipped children take no cell, so the rest close up.
        if (!r || !r->Placed()) continue;
        glm::vec2 cellCorner{padding.x + float(index % perRow) * (cellSize.x + spacing.x),
                             -padding.y - float(index / perRow) * (cellSize.y + spacing.y)};
        // From the cell's upper-left corner to the child's pivot: a centred pivot in a 100 by 100
        // cell gives (50, -50).
        glm::vec2 pivotInCell{r->pivot.x * cellSize.x, (r->pivot.y - 1) * cellSize.y};
        if (r->anchorMin != cornerAnchor || r->anchorMax != cornerAnchor) r->SetAnchors(cornerAnchor, cornerAnchor);
        if (r->sizeDelta != cellSize) r->SetSizeDelta(cellSize);
        glm::vec2 target = cellCorner + pivotInCell;
        if (glm::any(glm::greaterThan(glm::abs(r->AnchoredPosition() - target), glm::vec2(1e-3f))))
            r->SetAnchoredPosition(target);
        ++index;
    }
}

void UiGrid::OnEnable() { UiEventSystem::Get().AddGrid(this); }

void UiGrid::OnDisable() {
    if (auto* system = UiEventSystem::TryGet()) system->RemoveGrid(this);
}

void UiGrid::CheckFields(LoadContext& ctx) const {
    ctx.Require(cellSize.x > 0 && cellSize.y > 0, "cellSize", "expected a width and a height above 0");
    ctx.Require(spacing.x >= 0 && spacing.y >= 0, "spacing", "expected 0 or more");
    ctx.Require(columns >= 0, "columns", "expected 0 (as many as fit) or more");
}

} // namespace Engine
