#pragma once
// The component on the root of every cell template of a SuperScrollView.
//
// A cell may carry a layout part (the grid item), whose UpdateLayout runs on every refresh of
// the view after the cell is placed. A cell whose template sets Reusable goes back to the view's
// pool when its slot leaves the window instead of being destroyed; before it is parked, every
// reusable part of it (ISuperScrollView_Reusable, on the root or below) must undo what setting
// it up did, so that a reused cell is indistinguishable from a fresh instance. The parts are
// those of the template, found when the cell is made; objects that a set-up adds are removed by
// the part that added them. The view itself restores the root's name, rectangle, local scale,
// rotation and place among its siblings.
#include "engine/scene/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {
class Prefab;
class RectTransform;
} // namespace engine

class ISuperScrollView_CellLayout {
public:
    virtual ~ISuperScrollView_CellLayout() = default;
    virtual void UpdateLayout() = 0;
};

class ISuperScrollView_Reusable {
public:
    virtual ~ISuperScrollView_Reusable() = default;
    // Undoes the set-up of the cell's last item.
    virtual void PrepareForReuse() = 0;
};

class SuperScrollView_Cell : public engine::Component {
public:
    std::string CellIdentifier;
    // Authored on the template: the cell may be parked and reused.
    bool Reusable = false;
    // Not owned: a component of the same cell (it lives as long as the cell).
    ISuperScrollView_CellLayout* layout = nullptr;

    void UpdateLayout() {
        if (layout)
            layout->UpdateLayout();
    }
    // Calls PrepareForReuse on every reusable part of the template, in hierarchy order.
    void PrepareForReuse();
    engine::RectTransform* rect() const { return rect_; }

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    friend class SuperScrollView;
    // What a fresh instance of the template looked like, restored when the cell is reused.
    struct Pristine {
        const engine::Prefab* cellTemplate = nullptr;
        std::string name;
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f}, anchoredPosition{0.0f};
        glm::vec3 localPosition{0.0f}, localScale{1.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // Found once, when the view makes the cell.
    void FindParts();
    std::vector<ISuperScrollView_Reusable*> parts_;
    engine::RectTransform* rect_ = nullptr;
    Pristine pristine_;
    bool pooled_ = false; // made by a view that may park it
};
