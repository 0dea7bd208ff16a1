#pragma once
// What a SuperScrollView asks of its owner: the cell of a slot, the layout of the slots, and
// (for SuperScrollView_GridLayout) the answers that shape a sectioned grid. Delegates are not
// owned by the view; they must outlive it or be cleared first.
#include "ui/direction.h"
#include "input/padding.h"

#include "engine/platform/screen.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

class SuperScrollView;
class SuperScrollView_Cell;
struct SuperScrollView_Layout;

class ISuperScrollView_Delegate_Cell {
public:
    virtual ~ISuperScrollView_Delegate_Cell() = default;
    // Makes the cell of a slot, normally through scrollView.GetCellView(template, cellIndex).
    virtual SuperScrollView_Cell* GetCell(SuperScrollView& scrollView, int cellIndex) = 0;
};

class ISuperScrollView_Delegate_Layout {
public:
    virtual ~ISuperScrollView_Delegate_Layout() = default;
    virtual SuperScrollView_Layout UpdateLayout(SuperScrollView& scrollView) = 0;
    // Slot rectangles in content coordinates; they change only in UpdateLayout.
    virtual const std::vector<engine::Rect>& Rects_Static(SuperScrollView& scrollView) = 0;
    // The same after the per-frame effect (zoom); same length as the static ones.
    virtual const std::vector<engine::Rect>& Rects_Dynamic(SuperScrollView& scrollView) = 0;
    virtual float SnapVelocityThreshold(SuperScrollView& scrollView) = 0;
    virtual Padding VisibilityPadding(SuperScrollView& superScrollView) = 0;
    // Optional: slots [first, last) of the dynamic rectangles hold every one that may overlap
    // window; false (the default) when the layout cannot tell, and every slot is tested.
    virtual bool Rects_Candidates(SuperScrollView& /*scrollView*/, const engine::Rect& /*window*/,
                                  std::size_t& /*first*/, std::size_t& /*last*/) {
        return false;
    }
};

class ISuperScrollView_GridLayout_Delegate {
public:
    virtual ~ISuperScrollView_GridLayout_Delegate() = default;
    virtual Direction ScrollView_Direction(SuperScrollView& scrollView) = 0;
    virtual Padding ScrollView_Padding(SuperScrollView& scrollView) = 0;
    virtual Padding Section_Padding(SuperScrollView& scrollView, int section) = 0;
    virtual glm::vec2 Item_Size(SuperScrollView& scrollView, int section) = 0;
    virtual float Column_Spacing(SuperScrollView& scrollView, int section) = 0;
    virtual float Row_Spacing(SuperScrollView& scrollView, int section) = 0;
    virtual float Section_Spacing(SuperScrollView& scrollView) = 0;
    virtual float ZoomAmount(SuperScrollView& scrollView) = 0;
    virtual int Section_Count(SuperScrollView& scrollView) = 0;
    virtual int Column_Count(SuperScrollView& scrollView, int section) = 0;
    virtual int Item_Count(SuperScrollView& scrollView, int section) = 0;
    virtual bool Section_EvenlyDistributeItems(SuperScrollView& scrollView, int section) = 0;
    virtual bool Section_EvenlyDistributeItems_Vertically(SuperScrollView& scrollView, int section) = 0;
    virtual float SnapVelocityThreshold(SuperScrollView& scrollView) = 0;
    virtual Padding VisibilityPadding(SuperScrollView& scrollView) = 0;
};
