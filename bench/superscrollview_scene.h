#pragma once
// A scroll view over a sectioned list of flat cells (background image, icon image, label
// placeholder image, button), shared by the scroll benchmark and the scroll tests: a grid
// delegate answering from a small settings record, header and item templates, and the scripted
// scroll of a drag and a fling from the top to the bottom and back.
#include "ui/superscrollview.h"
#include "ui/superscrollview_cell.h"
#include "ui/superscrollview_gridlayout.h"
#include "ui/superscrollview_reference.h"
#include "ui/superscrollview_scrollrect.h"

#include "engine/platform/screen.h"
#include "engine/platform/touches.h"
#include "engine/render/camera.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace scroll_scene {

struct Settings {
    // Item counts of the sections; a section with a header gets a header section before it.
    std::vector<int> sections{100, 150};
    bool headers = true;
    ::Direction direction = ::Direction::Vertical;
    int columns = 3;
    glm::vec2 itemSize{340.0f, 340.0f};
    float headerSize = 120.0f;
    float columnSpacing = 30.0f, rowSpacing = 30.0f, sectionSpacing = 40.0f;
    Padding padding{40.0f, 40.0f, 0.0f, 0.0f};
    Padding sectionPadding{};
    bool even = false, evenVertically = false;
    float zoom = 1.0f;
    float snap = 0.0f;
};

// A flat cell: set up for an item, and undone before it is parked.
class FlatCell : public engine::Component, public ISuperScrollView_Reusable {
public:
    engine::Image* background = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* label = nullptr;
    engine::Button* button = nullptr;
    int item = -1;
    int* pressed = nullptr;

    void Setup(int index, bool header) {
        item = index;
        scene_object().set_name(scene_object().name() + " " + std::to_string(index));
        const float h = static_cast<float>(index % 17) / 17.0f;
        background->color =
            header ? engine::Color(0.9f, 0.9f, 1.0f, 1.0f) : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        if (icon)
            icon->color = engine::Color(h, 1.0f - h, 0.5f, 1.0f);
        label->color = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
        if (button)
            button->add_on_click([this] {
                if (pressed)
                    *pressed = item;
            });
    }
    void PrepareForReuse() override {
        item = -1;
        background->color = engine::Color::white();
        if (icon)
            icon->color = engine::Color::white();
        label->color = engine::Color::white();
        if (button)
            button->remove_all_on_click();
    }

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

inline engine::Image& child_image(engine::SceneObject& parent, const char* name, glm::vec2 min,
                                  glm::vec2 max) {
    auto& o = parent.scene().create_object(name, &parent);
    auto& r = o.add_component<engine::RectTransform>();
    r.set_anchors(min, max);
    r.set_size_delta(glm::vec2(0.0f));
    return o.add_component<engine::Image>();
}

inline void build_cell(engine::SceneObject& root, bool header) {
    root.add_component<engine::RectTransform>().set_size_delta({100.0f, 100.0f});
    auto& cell = root.add_component<SuperScrollView_Cell>();
    cell.CellIdentifier = header ? "Header" : "Item";
    cell.Reusable = true;
    auto& flat = root.add_component<FlatCell>();
    flat.background = &root.add_component<engine::Image>();
    if (!header) {
        flat.button = &root.add_component<engine::Button>();
        flat.icon = &child_image(root, "Icon", {0.1f, 0.3f}, {0.9f, 0.95f});
        flat.icon->raycast_target = false;
    }
    flat.label = &child_image(root, "Label", {0.05f, 0.05f}, {0.95f, 0.25f});
    flat.label->raycast_target = false;
}

// The grid delegate and cell delegate of the list, and a log of cells made and removed
// (index + 1 made, −(index + 1) removed).
class List : public ISuperScrollView_Delegate_Cell, public ISuperScrollView_GridLayout_Delegate {
public:
    Settings settings;
    engine::Prefab itemTemplate{"Item", [](engine::SceneObject& o) { build_cell(o, false); }};
    engine::Prefab headerTemplate{"Header", [](engine::SceneObject& o) { build_cell(o, true); }};
    std::vector<int> log;
    int pressed = -1;

    // Scroll sections: [header], items, [header], items, ...
    struct Section {
        bool header;
        int count;
        int first; // slot index of its first slot
    };
    std::vector<Section> scrollSections;
    std::vector<unsigned char> slotIsHeader;

    void Rebuild() {
        scrollSections.clear();
        slotIsHeader.clear();
        for (int count : settings.sections) {
            if (settings.headers) {
                scrollSections.push_back({true, 1, static_cast<int>(slotIsHeader.size())});
                slotIsHeader.push_back(1);
            }
            scrollSections.push_back({false, count, static_cast<int>(slotIsHeader.size())});
            slotIsHeader.insert(slotIsHeader.end(), static_cast<std::size_t>(count), 0);
        }
    }

    SuperScrollView_Cell* GetCell(SuperScrollView& sv, int index) override {
        const bool header = index < static_cast<int>(slotIsHeader.size()) && slotIsHeader[index];
        SuperScrollView_Cell* cell = sv.GetCellView(header ? &headerTemplate : &itemTemplate, index);
        auto* flat = cell->scene_object().get_component<FlatCell>();
        flat->pressed = &pressed;
        flat->Setup(index, header);
        log.push_back(index + 1);
        return cell;
    }

    const Section& section(int s) const { return scrollSections[static_cast<std::size_t>(s)]; }
    ::Direction ScrollView_Direction(SuperScrollView&) override { return settings.direction; }
    Padding ScrollView_Padding(SuperScrollView&) override { return settings.padding; }
    Padding Section_Padding(SuperScrollView&, int s) override {
        return section(s).header ? Padding{} : settings.sectionPadding;
    }
    glm::vec2 Item_Size(SuperScrollView& sv, int s) override {
        if (!section(s).header)
            return settings.itemSize;
        const glm::vec2 m = sv.MainRectSize();
        return settings.direction == ::Direction::Vertical ? glm::vec2(m.x, settings.headerSize)
                                                           : glm::vec2(settings.headerSize, m.y);
    }
    float Column_Spacing(SuperScrollView&, int) override { return settings.columnSpacing; }
    float Row_Spacing(SuperScrollView&, int) override { return settings.rowSpacing; }
    float Section_Spacing(SuperScrollView&) override { return settings.sectionSpacing; }
    float ZoomAmount(SuperScrollView&) override { return settings.zoom; }
    int Section_Count(SuperScrollView&) override { return static_cast<int>(scrollSections.size()); }
    int Column_Count(SuperScrollView&, int s) override { return section(s).header ? 1 : settings.columns; }
    int Item_Count(SuperScrollView&, int s) override { return section(s).count; }
    bool Section_EvenlyDistributeItems(SuperScrollView&, int s) override {
        return !section(s).header && settings.even;
    }
    bool Section_EvenlyDistributeItems_Vertically(SuperScrollView&, int s) override {
        return !section(s).header && settings.evenVertically;
    }
    float SnapVelocityThreshold(SuperScrollView&) override { return settings.snap; }
    Padding VisibilityPadding(SuperScrollView&) override { return settings.sectionPadding; }
};

constexpr int kWidth = 1080, kHeight = 1920;

// A scene with a UI camera, a canvas on which one unit is one pixel and a full-screen scroll
// view of type View (SuperScrollView or SuperScrollView_Reference) laid out by Layout.
template <typename View = SuperScrollView, typename Layout = SuperScrollView_GridLayout> struct Scene {
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    View* view = nullptr;
    Layout layout;
    List list;

    explicit Scene(const Settings& settings = {}, glm::vec2 size = {kWidth, kHeight}) {
        engine::Screen::set_size(kWidth, kHeight);
        engine::Touches::clear();
        scene.make_current();
        auto& cam = scene.create_object("UI Camera");
        cam.transform().local_position = glm::vec3(0, 0, -10);
        camera = &cam.add_component<engine::Camera>();
        camera->orthographic_size = kHeight * 0.5f;
        auto& c = scene.create_object("Canvas");
        c.add_component<engine::RectTransform>();
        canvas = &c.add_component<engine::Canvas>();
        canvas->camera = camera;
        events = &scene.create_object("Event System").add_component<engine::EventSystem>();
        canvas->fit();
        view = &View::Create(scene, &c, size);
        list.settings = settings;
        list.Rebuild();
        layout.Delegate = &list;
        layout.Direction = settings.direction;
        view->Delegate_Cells = &list;
        view->Delegate_Layout = &layout;
        view->OnCellRemoved = [this](int index, SuperScrollView_Cell&) { list.log.push_back(-(index + 1)); };
        view->ReloadLayout();
    }
    ~Scene() { engine::Touches::clear(); }

    void frame(float dt = 1.0f / 60.0f) {
        engine::Touches::clear();
        scene.run_frame(dt);
    }
    void frame(std::initializer_list<engine::Touch> touches, float dt = 1.0f / 60.0f) {
        engine::Touches::set(touches);
        scene.run_frame(dt);
    }
    // One scripted frame without the rest of the scene: the content moves, the view refreshes,
    // removed cells go away.
    void scripted(glm::vec2 position) {
        view->SetScrollRectPosition(position);
        view->Refresh();
        scene.flush_destroyed();
    }
};

// Content offsets along the scrolling of a drag and a fling to the end and back, frames frames
// in all: each half is a drag at constant speed (a fifth of it) then a fling that slows down,
// runs a little past the end and springs back.
inline std::vector<float> Script(float range, int frames = 600) {
    std::vector<float> out;
    const int half = frames / 2;
    const int drag = half / 5;
    const float dragDistance = range * 0.15f;
    const float overshoot = std::min(80.0f, range * 0.05f);
    const int springFrames = 20;
    const int fling = half - drag - springFrames;
    auto there = [&](int f) {
        if (f < drag)
            return dragDistance * static_cast<float>(f) / static_cast<float>(drag);
        if (f < drag + fling) {
            const float u = static_cast<float>(f - drag) / static_cast<float>(fling);
            const float eased = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
            return dragDistance + (range + overshoot - dragDistance) * eased;
        }
        const float u = static_cast<float>(f - drag - fling) / static_cast<float>(springFrames);
        return range + overshoot * (1.0f - u) * (1.0f - u);
    };
    for (int f = 0; f < half; ++f)
        out.push_back(there(f));
    for (int f = 0; f < frames - half; ++f)
        out.push_back(range - there(f));
    return out;
}

} // namespace scroll_scene
