#pragma once
// The plain procedure of a scroll view refresh and of the zoom, kept beside the fast ones as
// their measure and their check: every slot zoomed and tested on every refresh, linear searches
// between the active and the visible slots, each entering cell instantiated from its template
// and each leaving one destroyed, every cell placed by its two edge insets each refresh. Given
// the same delegates and the same scrolling, it shows the same slots, makes and removes cells in
// the same order and places them at the same rectangles as SuperScrollView.
#include "ui/superscrollview.h"
#include "ui/superscrollview_gridlayout.h"

class SuperScrollView_Reference : public SuperScrollView {
public:
    void Refresh() override;
    SuperScrollView_Cell* GetCellView(const engine::Prefab* cellTemplate, int index) override;

    static SuperScrollView_Reference& Create(engine::Scene& scene, engine::SceneObject* parent,
                                             glm::vec2 size);

protected:
    void RemoveCell(int index, SuperScrollView_Cell* cell) override;
};

class SuperScrollView_GridLayout_Reference : public SuperScrollView_GridLayout {
public:
    const std::vector<engine::Rect>& Rects_Dynamic(SuperScrollView& scrollView) override;
};
